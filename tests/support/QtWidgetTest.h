#pragma once

#include <QApplication>

#include <gtest/gtest.h>

// A fixture whose cases run in one Qt application, made before the fixture's own widgets
// and removed after the last case of the suite.
class QtWidgetTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "attribox_widget_test";
        static char* argv[] = { name, nullptr };
        m_application = new QApplication(argc, argv);
    }

    static void TearDownTestSuite()
    {
        delete m_application;
        m_application = nullptr;
    }

private:
    static inline QApplication* m_application { nullptr };
};
