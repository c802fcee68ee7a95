// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"

#include "ui/app_identity.h"
#include "assets/art/art.h"
#include "table/control_map.h"
#include "ui/desktop_links.h"
#include "ui/maker.h"
#include "ui/paytable_style.h"
#include "table/menu_windows.h"
#include "ui/text_fit.h"
#include "ui/layout_units.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmo {

namespace {


// A standard caption and border take this much of the window's outer height.
constexpr int kFrameTwips = 390;
constexpr int kOuterHeight = 2445;
// Below the maker's lines, the game's own: version, licence, who made what and where the manual is.
constexpr int kCreditsTop = kOuterHeight - kFrameTwips + 30;
constexpr int kCreditsHeight = 2370;

QFont makeFont(const char* family, double points, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, const char* name, QRect where, const QString& text, const QFont& f, QColor colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(where);
    l->setFont(f);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, QRect where, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(where);
    b->setAutoDefault(false);
    b->setFont(makeFont("Arial", 8.25, true));
    // A 3D button keeps the button face on the black window.
    QPalette palette = b->palette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::WindowText, Qt::black);
    b->setPalette(palette);
    return b;
}

// The licence's whole text, carried in the program, over the about window until closed.
void showLicence(QWidget* owner)
{
    auto* window = new QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("licencevelmo"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->setWindowTitle(QStringLiteral("Licence of slots_velmo"));
    QFile file(QStringLiteral(":/licence/GPL-3.0-or-later.txt"));
    auto* text = new QPlainTextEdit(window);
    text->setObjectName(QStringLiteral("txtLicence"));
    text->setReadOnly(true);
    text->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: %1; }")
                            .arg(paytable_style::kPaleGold.name()));
    QPushButton* close = button(window, "cmdclose", {}, QStringLiteral("Close"));
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::accept);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // Eighty columns of the licence's lines and a screenful of them.
    const QFontMetrics metrics(text->font());
    window->resize(metrics.horizontalAdvance(QLatin1Char('M')) * 82 + 40, metrics.lineSpacing() * 30);
    window->show();
    close->setFocus();
}

} // namespace

AboutWindow::AboutWindow(Desktop& desktop)
    : TableDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_desktop(desktop)
{
    setObjectName(QStringLiteral("aboutvelmo"));
    setWindowTitle(QStringLiteral("About slots_velmo"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    setFixedSize(px(5730), px(kCreditsTop + kCreditsHeight + 60));
    move(px(2340), px(1935));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setAccessibleName(qText(maker::kProgramTitle));
    icon->setGeometry(place(60, 120, 480, 480));
    icon->setPixmap(QPixmap::fromImage(art::picture("icon", 1, devicePixelRatioF())));

    const QString title = qText(maker::kProgramTitle) + QStringLiteral(" v") + QLatin1String(identity::kVersion) +
                          QStringLiteral("\nby ") + qText(maker::kName) + QLatin1Char('\n') + qText(maker::kLicence);
    label(this, "lblTitle", place(840, 120, 2982, 825), title, makeFont("Times New Roman", 9.75, true), Qt::yellow);
    QLabel* more = label(this, "Label2", place(180, 960, 2343, 375), QStringLiteral("See More Slots At :-"),
                         makeFont("Times New Roman", 14.25, true), Qt::yellow);
    // One line: a second would wrap its last word out of sight.
    more->setWordWrap(false);
    label(this, "lblfeedback", place(0, 1469, 3408, 435), QStringLiteral("Any Feedback ? Please email me "),
          makeFont("Times New Roman", 12, true), Qt::red);

    QPushButton* ok = button(this, "cmdOK", place(4080, 360, 1260, 345), QStringLiteral("OK"));
    ok->setFont(makeFont("Arial", 8.25, false));
    ok->setDefault(true);
    QPushButton* site = button(this, "cmdtarvio", place(2928, 960, 2715, 333), qText(maker::kName));
    QPushButton* mail = button(this, "cmdfeedback", place(3461, 1469, 2114, 330), QStringLiteral("Email Me"));

    // The cabinet's gold frame on its night-blue panel, as the paytable's pages have it.
    auto* credits = new QFrame(this);
    credits->setObjectName(QStringLiteral("fraCredits"));
    credits->setGeometry(place(60, kCreditsTop, 5610, kCreditsHeight));
    credits->setStyleSheet(QStringLiteral("#fraCredits { background: %1; border: 2px solid %2; border-radius: 6px; }")
                               .arg(paytable_style::kPanel.name(), paytable_style::kGold.name()));
    const QString manual = QUrl(QString::fromStdString(readmeAddress())).toLocalFile();
    const QString text =
        QStringLiteral("Version %1. Free software under the GNU General Public License, version 3 or later: "
                       "you may share and change it under its terms, and it comes with no warranty.\n"
                       "Code: %2.\n"
                       "Art: the symbols, the cabinet and the icon, drawn for Velmo by its developers.\n"
                       "Sound: the clips and the free-spin tune, made by Velmo's own synthesiser.\n"
                       "Manual: \"man velmo\" and %3")
            .arg(QLatin1String(identity::kVersion), qText(maker::kName), QDir::toNativeSeparators(manual));
    QLabel* about = label(credits, "lblCredits", place(90, 60, 5430, 1830), text, makeFont("Times New Roman", 9, false),
                          paytable_style::kPaleGold);
    about->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* licence = button(credits, "cmdlicence", place(1380, 1950, 1260, 330), QStringLiteral("Licence"));
    QPushButton* readme = button(credits, "cmdmanual", place(2970, 1950, 1260, 330), QStringLiteral("Manual"));

    for (QWidget* w : findChildren<QWidget*>())
        fitText(w);

    connect(licence, &QPushButton::clicked, this, [this] { showLicence(this); });
    connect(readme, &QPushButton::clicked, this, [this] { openLink(m_desktop, readmeAddress()); });

    connect(ok, &QPushButton::clicked, this, &AboutWindow::reject);
    // Both lead to what is on the player's disk: the README tells more and how to give feedback.
    connect(site, &QPushButton::clicked, this, [this] { openLink(m_desktop, readmeAddress()); });
    connect(mail, &QPushButton::clicked, this, [this] { openLink(m_desktop, readmeAddress()); });
    ok->setFocus();
}

// OK, Enter, Escape and the close box all end here.

} // namespace velmo
