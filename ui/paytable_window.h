#pragma once

#include <QDialog>

#include <functional>

namespace velmo {

// The paytable window `velmopays`: the paytable picture and a close button `btnunloadpays`.
// Every way of closing it runs `onClose` once.
class PaytableWindow final : public QDialog {
    Q_OBJECT
public:
    PaytableWindow();

    std::function<void()> onClose;

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_closed = false;
};

} // namespace velmo
