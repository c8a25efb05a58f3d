// SPDX-License-Identifier: MIT
// The built program started where it cannot open a window: one line on stderr and status 1,
// not Qt's abort, naming the cause. On Qt's offscreen platform it still starts and runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "qt_test_classes.h"

namespace {

constexpr char kNoDisplayLine[] =
    "hoopwend: needs a graphical session, but no display could be opened\n";
constexpr char kNoWaylandPluginLine[] =
    "hoopwend: this Wayland session needs Qt's Wayland platform plugin, which is not installed; "
    "install the Debian package qt6-wayland\n";
constexpr char kNoNonsensePluginLine[] =
    "hoopwend: Qt has no platform plugin \"nonsense\"; the ones installed are offscreen, xcb\n";
constexpr char kDisplayWithoutServer[] = ":4711";

// The environment of a session without a display, with the given variables added.
QProcessEnvironment SessionWith(const QStringList &variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_FATAL_WARNINGS",
          "QT_FATAL_CRITICALS", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString &variable : variables) {
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    return environment;
}

// The game as built, copied into `dir` beside a qt.conf whose plugin folder holds only the
// named platform plugins of this Qt: the others are missing, as on a machine without their
// packages. Qt reads qt.conf from the program's own folder, and looks for plugins nowhere else
// once QT_PLUGIN_PATH is unset.
QString GameWithPlatformPluginsOnly(const QTemporaryDir &dir, const QStringList &plugins) {
    const QString installed = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QDir root(dir.path());
    if (!root.mkpath(QStringLiteral("plugins/platforms"))) return {};
    for (const QString &plugin : plugins) {
        if (!QFile::link(installed + QStringLiteral("/platforms/") + plugin,
                         root.filePath(QStringLiteral("plugins/platforms/") + plugin))) {
            return {};
        }
    }
    QFile conf(root.filePath(QStringLiteral("qt.conf")));
    if (!conf.open(QIODevice::WriteOnly) ||
        conf.write("[Paths]\nPlugins=" + root.filePath(QStringLiteral("plugins")).toUtf8() + '\n') <
            0) {
        return {};
    }
    const QString game = root.filePath(QStringLiteral("hoopwend"));
    return QFile::copy(QStringLiteral(HOOPWEND_PATH), game) ? game : QString();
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

    void saysWhyItCannotStart_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("platform_plugins");  // empty: all that are installed
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("line");
        QTest::addRow("no DISPLAY, no WAYLAND_DISPLAY")
            << QStringList{} << QStringList{} << QStringList{} << QByteArray(kNoDisplayLine);
        QTest::addRow("DISPLAY at no server")
            << QStringList{QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)} << QStringList{}
            << QStringList{} << QByteArray(kNoDisplayLine);
        QTest::addRow("WAYLAND_DISPLAY at no compositor")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=hoopwend-test-none"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland")}
            << QStringList{} << QStringList{} << QByteArray(kNoDisplayLine);
        QTest::addRow("xcb asked for, DISPLAY at no server")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)}
            << QStringList{} << QStringList{} << QByteArray(kNoDisplayLine);
        // Qt's warnings before its fatal error are held back, not made fatal, when only
        // criticals are.
        QTest::addRow("QT_FATAL_CRITICALS, no DISPLAY")
            << QStringList{QStringLiteral("QT_FATAL_CRITICALS=1")} << QStringList{} << QStringList{}
            << QByteArray(kNoDisplayLine);
        QTest::addRow("QT_FATAL_CRITICALS, DISPLAY at no server")
            << QStringList{QStringLiteral("QT_FATAL_CRITICALS=1"),
                           QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)}
            << QStringList{} << QStringList{} << QByteArray(kNoDisplayLine);
        // The compositor need not be there: the missing plugin is what fails first.
        QTest::addRow("Wayland only, without the Wayland plugin")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=hoopwend-test-none"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland")}
            << QStringList{QStringLiteral("libqxcb.so")} << QStringList{}
            << QByteArray(kNoWaylandPluginLine);
        // A platform that does not exist, named on the command line or in the environment, is
        // named as the cause, with the platforms there are, whatever the display.
        QTest::addRow("-platform nonsense")
            << QStringList{}
            << QStringList{QStringLiteral("libqxcb.so"), QStringLiteral("libqoffscreen.so")}
            << QStringList{QStringLiteral("-platform"), QStringLiteral("nonsense")}
            << QByteArray(kNoNonsensePluginLine);
        QTest::addRow("QT_QPA_PLATFORM=nonsense, DISPLAY at no server")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=nonsense"),
                           QStringLiteral("DISPLAY=%1").arg(kDisplayWithoutServer)}
            << QStringList{QStringLiteral("libqxcb.so"), QStringLiteral("libqoffscreen.so")}
            << QStringList{} << QByteArray(kNoNonsensePluginLine);
        QTest::addRow("two platforms that do not exist")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=nonsense;gibberish")}
            << QStringList{QStringLiteral("libqxcb.so"), QStringLiteral("libqoffscreen.so")}
            << QStringList{}
            << QByteArray(
                   "hoopwend: Qt has no platform plugin \"nonsense\" or \"gibberish\"; the ones "
                   "installed are offscreen, xcb\n");
    }

    void saysWhyItCannotStart() {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, platform_plugins);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, line);
        QString program = QStringLiteral(HOOPWEND_PATH);
        QTemporaryDir dir;
        if (!platform_plugins.isEmpty()) {
            QVERIFY(dir.isValid());
            program = GameWithPlatformPluginsOnly(dir, platform_plugins);
            QVERIFY(!program.isEmpty());
        }
        QProcess game;
        game.setProcessEnvironment(SessionWith(variables));
        game.start(program, arguments);
        QVERIFY(game.waitForFinished(10000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);  // no abort, so no core dump
        QCOMPARE(game.exitCode(), 1);
        QCOMPARE(game.readAllStandardError(), line);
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

HOOPWEND_QT_GUILESS_TEST(NoDisplayTest);
#include "no_display_test.moc"
