// SPDX-License-Identifier: MIT
#pragma once

// Running the tools a test asks about the machine, and reading what the kernel says of a
// process.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a tool to its end, or for `timeout_ms` at the most, and returns what it wrote to its
// standard output, trimmed.
inline QString RunTool(const QString &program, const QStringList &arguments,
                       int timeout_ms = 5000) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(timeout_ms);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The fields of /proc/PID/stat after the command's name, which is in parentheses and may hold
// spaces: the state first, then the parent's id, and so on. Empty once the process is gone.
inline QList<QByteArray> ProcessStatFields(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}
