// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop_links.h"

#include "ui/window_controls.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include <cerrno>

namespace velmo {

std::string readmeAddress()
{
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/doc/velmo/README.md"));
    const QString path = QFileInfo::exists(installed) ? QDir::cleanPath(installed) : QStringLiteral(VELMO_SOURCE_README);
    return QUrl::fromLocalFile(path).toString().toStdString();
}

void DesktopLinks::setBusyPointer(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool DesktopLinks::open(std::string_view address)
{
    errno = 0;
    const bool opened = QDesktopServices::openUrl(QUrl(QString::fromUtf8(address.data(), qsizetype(address.size()))));
    // The desktop gives no reason of its own; the system's last error is the nearest to one.
    m_lastError = errno;
    return opened;
}

void DesktopLinks::showMessage(const Message& m)
{
    askInMessageBox(m_owner, m, [](MessageAnswer) {});
}

} // namespace velmo
