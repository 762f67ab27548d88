// Drawing with Qt needs a QGuiApplication. A test program that draws includes this header in
// exactly one of its files: the application is made before the first test, on the offscreen
// platform unless the environment names another, and removed after the last.
#pragma once

#include <cstdlib>

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace testing_support {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "q4spooler-tests";
    static char* argv[] = {name, nullptr};
    application_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  QGuiApplication* application_ = nullptr;
};

inline const ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace testing_support
