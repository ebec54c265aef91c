#pragma once

#include "platform/vcl/native/NativeApplication.h"

#include <QApplication>

// The Qt back end's application: the QApplication, with the stored forms' Windows fonts
// given their metric-compatible stand-ins.
class QtApplication : public NativeApplication {
public:
    QtApplication(int& argc, char** argv);

    void RunLoop() override;
    void Quit() override;
    std::string ExeName() const override;
    std::string Name() const override;
    void SetIcon(const std::string& path) override;
    void RunModal(const std::function<void()>& step) override;
    void SetEarlyShow(std::function<void()> show) override;

private:
    QApplication m_application;
};
