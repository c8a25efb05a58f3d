// SPDX-License-Identifier: MIT
// The built program started where it cannot open a window: one line on stderr and status 1,
// not Qt's abort. On Qt's offscreen platform it still starts and runs.
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

constexpr char kNoDisplayLine[] =
    "hoopwend: needs a graphical session, but no display could be opened\n";
constexpr char kDisplayWithoutServer[] = ":4711";

// The environment of a session without a display, with the given variables added.
QProcessEnvironment SessionWith(const QStringList &variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString &variable : variables) {
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    return environment;
}

}  // namespace

class NoDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1")
                                        .arg(QString::fromLatin1(kDisplayWithoutServer + 1))),
                 "an X server runs on the display this test needs to be empty");
    }

    void saysItNeedsAGraphicalSession_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addRow("no DISPLAY, no WAYLAND_DISPLAY") << QStringList{};
        QTest::addRow("DISPLAY at no server")
            << QStringList{QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)};
        QTest::addRow("WAYLAND_DISPLAY at no compositor")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=hoopwend-test-none"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland")};
        QTest::addRow("xcb asked for, DISPLAY at no server")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)};
        // Qt's warnings before its fatal error are held back, not made fatal, when only
        // criticals are.
        QTest::addRow("QT_FATAL_CRITICALS, no DISPLAY")
            << QStringList{QStringLiteral("QT_FATAL_CRITICALS=1")};
        QTest::addRow("QT_FATAL_CRITICALS, DISPLAY at no server")
            << QStringList{QStringLiteral("QT_FATAL_CRITICALS=1"),
                           QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)};
    }

    void saysItNeedsAGraphicalSession() {
        QFETCH(QStringList, variables);
        QProcess game;
        game.setProcessEnvironment(SessionWith(variables));
        game.start(QStringLiteral(HOOPWEND_PATH), {});
        QVERIFY(game.waitForFinished(10000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);  // no abort, so no core dump
        QCOMPARE(game.exitCode(), 1);
        QCOMPARE(game.readAllStandardError(), QByteArray(kNoDisplayLine));
        QCOMPARE(game.readAllStandardOutput(), QByteArray());
    }

    // Asked to make warnings fatal, Qt ends the program at its first warning, which names the
    // display it could not open: that warning is shown, not held back and lost.
    void aWarningMadeFatalIsShownBeforeQtEndsTheProgram_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QByteArray>("warning");
        QTest::addRow("no DISPLAY") << QStringList{QStringLiteral("QT_FATAL_WARNINGS=1")}
                                    << QByteArray("qt.qpa.xcb: could not connect to display \n");
        QTest::addRow("DISPLAY at no server")
            << QStringList{QStringLiteral("QT_FATAL_WARNINGS=1"),
                           QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)}
            << QByteArray("qt.qpa.xcb: could not connect to display ") + kDisplayWithoutServer +
                   '\n';
        QTest::addRow("with QT_FATAL_CRITICALS too")
            << QStringList{QStringLiteral("QT_FATAL_WARNINGS=1"),
                           QStringLiteral("QT_FATAL_CRITICALS=1")}
            << QByteArray("qt.qpa.xcb: could not connect to display \n");
    }

    void aWarningMadeFatalIsShownBeforeQtEndsTheProgram() {
        QFETCH(QStringList, variables);
        QFETCH(QByteArray, warning);
        QProcess game;
        game.setProcessEnvironment(SessionWith(variables));
        game.start(QStringLiteral(HOOPWEND_PATH), {});
        QVERIFY(game.waitForFinished(10000));
        QCOMPARE(game.exitStatus(), QProcess::CrashExit);  // Qt's abort
        QCOMPARE(game.readAllStandardError(), warning);
    }

    // Qt's messages from its start, held back until the platform is up, are shown then, and
    // the game runs on.
    void runsOnTheOffscreenPlatform() {
        QProcess game;
        game.setProcessEnvironment(
            SessionWith({QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                         QStringLiteral("QT_LOGGING_RULES=qt.qpa.plugin.debug=true")}));
        game.start(QStringLiteral(HOOPWEND_PATH), {});
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += game.readAllStandardError()).contains("qt.qpa.plugin: "),
                                  said.constData(), 10000);
        QCOMPARE(game.state(), QProcess::Running);
        game.kill();
        game.waitForFinished();
        QVERIFY2(!(said + game.readAllStandardError()).contains("graphical session"),
                 said.constData());
    }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"
