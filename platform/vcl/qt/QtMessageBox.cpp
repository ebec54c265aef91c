#include "platform/vcl/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

void QtMessageBox::ShowError(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLocal8Bit(caption.data(), static_cast<qsizetype>(caption.size())),
        QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The box comes up in the middle of the screen the user was working on.
    if (QWidget* active = QApplication::activeWindow()) {
        QRect area = active->screen()->availableGeometry();
        QSize size = box.sizeHint();
        box.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    box.exec();
}
