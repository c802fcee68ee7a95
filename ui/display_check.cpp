// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/display_check.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace velmo {

namespace {

QByteArray platformArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String("-platform") || arguments.at(i) == QLatin1String("--platform"))
            return arguments.at(i + 1).toLocal8Bit();
    return {};
}

// What the toolkit said while starting, to name the cause when it gives up.
bool g_displayRefused = false;
bool g_pluginMissing = false;
QtMessageHandler g_previous = nullptr;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> g_held;

void startMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("could not connect to display"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("Failed to create wl_display"), Qt::CaseInsensitive))
        g_displayRefused = true;
    if (text.contains(QLatin1String("Could not find the Qt platform plugin"), Qt::CaseInsensitive))
        g_pluginMissing = true;
    if (type != QtFatalMsg) {
        // Held back: if the start fails, the one line below sums them up.
        g_held.push_back({type, QByteArray(context.category ? context.category : "default"), text});
        return;
    }
    if (g_displayRefused) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "velmo: cannot open the display%s%s%s%s: check that the desktop session is running, "
                     "or set DISPLAY or WAYLAND_DISPLAY\n",
                     display.isEmpty() ? "" : " ", display.constData(), wayland.isEmpty() ? "" : " ",
                     wayland.constData());
    } else if (g_pluginMissing) {
        std::fprintf(stderr, "velmo: the Qt platform plugin for this display is missing: install qt6-qpa-plugins "
                             "(X11) or qt6-wayland (Wayland)\n");
    } else {
        std::fprintf(stderr, "velmo: cannot start the window system: %s\n",
                     qPrintable(text.section(u'\n', 0, 0)));
    }
    std::fflush(stderr);
    std::_Exit(1);   // nothing to save yet; an abort would only leave a core dump
}

} // namespace

DisplayCheck checkDisplay(const QStringList& arguments, const std::function<QByteArray(const char*)>& env)
{
    DisplayCheck check;
    QByteArray platform = platformArgument(arguments);
    if (platform.isEmpty())
        platform = env("QT_QPA_PLATFORM");
    const bool x11 = !env("DISPLAY").isEmpty();
    const bool wayland = !env("WAYLAND_DISPLAY").isEmpty();
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return check;   // offscreen, VNC and the like need no display
    if (!x11 && !wayland)
        check.problem = QString::fromLatin1(kNoDisplayMessage);
    else if (platform.isEmpty() && !x11)
        check.platform = "wayland";
    return check;
}

PlatformStartGuard::PlatformStartGuard()
{
    g_displayRefused = g_pluginMissing = false;
    g_held.clear();
    g_previous = qInstallMessageHandler(startMessage);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(g_previous);
    // The window system started: what it said goes out as usual.
    for (const HeldMessage& m : std::exchange(g_held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        g_previous(m.type, context, m.text);
    }
}

} // namespace velmo
