// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/win_caption.h"

#include "records/game_record.h"
#include "engine/money.h"
#include "engine/paytable.h"
#include "records/recall_text.h"

namespace velmo {

namespace {

constexpr std::string_view kDash = " \u2014 ";
constexpr std::string_view kTimes = " \u00d7 ";

// ASCII letters only: the dash and the times sign are UTF-8 sequences that a locale's toupper
// could turn into other characters.
std::string upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace

std::string winCaption(const MachineState& s, int line, Stake stake)
{
    std::string caption;
    if (const auto win = lineWinOf(s, line, stake.betPerLine))
        caption = upper(lineWinText(*win)) + std::string(kDash) + wholeText(win->win);
    const std::int64_t scatterPay = std::int64_t{stake.totalBet} * scatterMultiple(s.scatterCount);
    if (scatterPay > 0) {
        if (!caption.empty())
            caption += "   ";
        caption += std::to_string(s.scatterCount) + std::string(kTimes) + upper(symbolTitle(Symbol::SCATTER)) +
                   std::string(kDash) + wholeText(scatterPay);
    }
    return caption;
}

} // namespace velmo
