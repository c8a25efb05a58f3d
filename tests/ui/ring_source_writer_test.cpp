// SPDX-License-Identifier: MIT
// The build tool that writes the ring pictures into the program (tools/ring_source_writer.cpp),
// where it cannot write its file: the build step fails with status 1 and one line that names
// the file.
#include <QProcess>
#include <QTest>

#include "qt_test_classes.h"

class RingSourceWriterTest : public QObject {
    Q_OBJECT

private slots:
    void saysWhichFileItCannotWrite_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        // A full device takes the file open and refuses its first full buffer.
        QTest::addRow("the pictures, to a full device")
            << QStringList{QStringLiteral("pictures")} << QStringLiteral("/dev/full");
        QTest::addRow("the icon, to a full device")
            << QStringList{QStringLiteral("icon"), QStringLiteral("16"), QStringLiteral("64")}
            << QStringLiteral("/dev/full");
        QTest::addRow("the pictures, into no folder")
            << QStringList{QStringLiteral("pictures")}
            << QStringLiteral("/nonexistent-hoopwend-folder/ring_pictures_built_in.h");
    }

    void saysWhichFileItCannotWrite() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        arguments.insert(1, file);
        QProcess writer;
        writer.start(QStringLiteral(RING_SOURCE_WRITER_PATH), arguments);
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 1);
        QCOMPARE(writer.readAllStandardError(),
                 QByteArray("ring_source_writer: cannot write ") + file.toUtf8() + '\n');
        QCOMPARE(writer.readAllStandardOutput(), QByteArray());
    }
};

HOOPWEND_QT_GUILESS_TEST(RingSourceWriterTest);
#include "ring_source_writer_test.moc"
