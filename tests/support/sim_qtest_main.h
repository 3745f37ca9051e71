#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/simulated_process.h"

// QTEST_MAIN for window tests, on the simulated platform however they are started; what the
// editor keeps for the user (its recent files) goes to a folder of the test's own.
#define VELMAR_QTEST_MAIN(TestObject)                                               \
  int main(int argc, char** argv) {                                                 \
    velmar::testing::runOnSimulatedPlatform(argv, "none");                          \
    QApplication app(argc, argv);                                                   \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                        \
    const QTemporaryDir user;                                                       \
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path()); \
    TestObject test;                                                                \
    QTEST_SET_MAIN_SOURCE_PATH                                                      \
    return QTest::qExec(&test, argc, argv);                                         \
  }
