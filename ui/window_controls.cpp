// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_controls.h"

#include "ui/control_item.h"
#include "ui/table_accessibility.h"
#include "ui/table_window.h"
#include "ui/layout_units.h"
#include "ui/log_categories.h"

#include <QMessageBox>
#include <QPushButton>

namespace velmo {

namespace {


// Exclamation maps to the toolkit's warning icon; None, and any value not listed, gives no icon.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// An unknown control is ignored, and the screen reader hears only of a real change, so setting the
// same value again sends nothing.
void WindowControls::setVisible(ControlRef c, bool visible)
{
    if (ControlItem* item = m_window.control(c.name, c.index); item && item->visibleFlag() != visible) {
        item->setVisibleFlag(visible);
        if (TableAccessibility* reader = m_window.accessibility())
            reader->shownChanged(*item);
    }
}

// False for a name or index the table does not have; it reads the control's own flag.
bool WindowControls::isVisible(ControlRef c) const
{
    const ControlItem* item = m_window.control(c.name, c.index);
    return item && item->visibleFlag();
}

void WindowControls::setEnabled(ControlRef c, bool enabled)
{
    if (ControlItem* item = m_window.control(c.name, c.index); item && item->enabledFlag() != enabled) {
        item->setEnabledFlag(enabled);
        if (TableAccessibility* reader = m_window.accessibility())
            reader->enabledChanged(*item);
    }
}

bool WindowControls::isEnabled(ControlRef c) const
{
    const ControlItem* item = m_window.control(c.name, c.index);
    return item && item->enabledFlag();
}

// Compared with the current text so that an unchanged caption neither logs nor reaches the reader;
// the limits panel is logged only when it says something.
void WindowControls::setCaption(ControlRef c, std::string_view text)
{
    const QString caption = qText(text);
    if (ControlItem* item = m_window.control(c.name, c.index); item && item->text() != caption) {
        // The table's word on why autoplay stopped.
        if (c.name == "panlimits" && !caption.isEmpty())
            qCInfo(lcLimits) << "autoplay stopped:" << caption;
        item->setText(caption);
        if (TableAccessibility* reader = m_window.accessibility())
            reader->textChanged(*item);
    }
}

void WindowControls::setPicture(ControlRef c, std::string_view list, int picture)
{
    // The reader is told only when ControlItem::setPicture reports true.
    if (ControlItem* item = m_window.control(c.name, c.index); item && item->setPicture(list, picture))
        if (TableAccessibility* reader = m_window.accessibility())
            reader->pictureChanged(*item);
}

// Overlay changes are not passed on to the screen reader.
void WindowControls::setOverlayPicture(ControlRef c, std::string_view list, int picture, int overlay)
{
    if (ControlItem* item = m_window.control(c.name, c.index))
        item->setPicture(list, picture, overlay);
}

// The reader hears only of marking, and on every such call, even when the control was already
// marked.
void WindowControls::setMarked(ControlRef c, bool marked)
{
    if (ControlItem* item = m_window.control(c.name, c.index)) {
        item->setMarked(marked);
        if (TableAccessibility* reader = m_window.accessibility(); reader && marked)
            reader->markedChanged(*item);
    }
}

void WindowControls::move(ControlRef c, int left, int top)
{
    // Lines are not moved here; their place comes only from setLine.
    if (ControlItem* item = m_window.control(c.name, c.index); item && item->definition().kind != ControlKind::Line)
        item->setPos(left, top);
}

void WindowControls::setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb)
{
    // Only the low 24 bits are used, and the colour is made opaque: 0x12FF8800 becomes 0xFFFF8800.
    if (ControlItem* item = m_window.control(c.name, c.index); item && item->definition().kind == ControlKind::Line)
        item->setLine(QLineF(x1, y1, x2, y2), QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))));
}

void WindowControls::setKeyPreview(bool on) { m_window.setKeyPreview(on); }
bool WindowControls::keyPreview() const { return m_window.keyPreview(); }

void WindowControls::focusWindow()
{
    m_window.activateWindow();
    m_window.setFocus(Qt::OtherFocusReason);
}

void WindowControls::setWindowCaption(std::string_view text) { m_window.setWindowTitle(qText(text)); }

void WindowControls::setWindowEnabled(bool enabled) { m_window.setEnabled(enabled); }

bool WindowControls::isWindowEnabled() const { return m_window.isEnabled(); }

// Returns before any answer: open() shows the box, and answered runs from its finished signal. The
// box is application modal and deletes itself once closed.
void askInMessageBox(QWidget* parent, const Message& m, std::function<void(MessageAnswer)> answered)
{
    const bool question = m.buttons == MessageButtons::YesNo;
    auto* box = new QMessageBox(boxIcon(m.icon), qText(m.title), qText(m.text), QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QPushButton* stop = nullptr;
    // Keep playing is both the default and the Escape button, so Enter and Escape both keep
    // playing; only a click on Stop stops.
    if (m.buttons == MessageButtons::KeepPlayingStop) {
        QPushButton* keep = box->addButton(QStringLiteral("Keep playing"), QMessageBox::AcceptRole);
        stop = box->addButton(QStringLiteral("Stop"), QMessageBox::RejectRole);
        box->setDefaultButton(keep);
        box->setEscapeButton(keep);
    } else {
        box->setStandardButtons(question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        // A yes/no question defaults to No; any other choice of buttons shows a single Ok.
        box->setDefaultButton(question ? QMessageBox::No : QMessageBox::Ok);
    }
    // A box closed without a button (the program leaving) answers as its safe choice.
    QObject::connect(box, &QMessageBox::finished, box, [box, stop, question, answered = std::move(answered)](int result) {
        // Stop is recognised by the button clicked. For a question, any result other than Yes,
        // closing included, is taken as No.
        if (stop)
            answered(box->clickedButton() == stop ? MessageAnswer::Stop : MessageAnswer::KeepPlaying);
        else if (question)
            answered(result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No);
        else
            answered(MessageAnswer::Ok);
    });
    box->open();
}

void WindowControls::askMessage(const Message& m, std::function<void(MessageAnswer)> answered)
{
    // The table window is the parent, so the box is centred on it and closes with it.
    askInMessageBox(&m_window, m, std::move(answered));
}

} // namespace velmo
