// SPDX-License-Identifier: MIT
#include "no_display_exit.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message with its context; the context's strings are literals and category names, which
// live as long as the program.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage> held_messages;
bool wayland_plugin_missing = false;
QStringList other_plugins_missing;  // the other platforms Qt tried that it has no plugin for

// The platform whose plugin Qt says it could not find, in its plugin-loading category; empty
// for any other message. Qt looks for the plugins of the platforms asked for (by -platform or
// QT_QPA_PLATFORM), or else of its default ones: Wayland's only on a Wayland session.
QString MissingPlatformPlugin(const QMessageLogContext &context, const QString &text) {
    const QLatin1String could_not_find("Could not find the Qt platform plugin \"");
    if (!context.category || qstrcmp(context.category, "qt.qpa.plugin") != 0 ||
        !text.startsWith(could_not_find)) {
        return {};
    }
    const qsizetype end = text.indexOf(u'"', could_not_find.size());
    return end < 0 ? QString() : text.mid(could_not_find.size(), end - could_not_find.size());
}

// The platform plugins that Qt's fatal error lists as installed, in order of name.
QStringList InstalledPlatformPlugins(const QString &fatal_text) {
    const QRegularExpressionMatch listed =
        QRegularExpression(QStringLiteral("Available platform plugins are: ([^\n]*)\\."))
            .match(fatal_text);
    QStringList plugins =
        listed.hasMatch() ? listed.captured(1).split(QStringLiteral(", ")) : QStringList();
    plugins.sort();
    return plugins;
}

// The one line that says why no platform started: a missing Wayland plugin, with the package
// to install; a platform Qt has no plugin for, with the plugins it has; or else no display
// at all.
QByteArray WhyNoPlatformStarted(const QString &fatal_text) {
    if (wayland_plugin_missing) {
        return "hoopwend: this Wayland session needs Qt's Wayland platform plugin, which is not "
               "installed; install the Debian package qt6-wayland\n";
    }
    if (!other_plugins_missing.isEmpty()) {
        QString line = QStringLiteral("hoopwend: Qt has no platform plugin \"") +
                       other_plugins_missing.join(QStringLiteral("\" or \"")) + u'"';
        const QStringList installed = InstalledPlatformPlugins(fatal_text);
        if (!installed.isEmpty()) {
            line +=
                QStringLiteral("; the ones installed are ") + installed.join(QStringLiteral(", "));
        }
        return (line + u'\n').toLocal8Bit();
    }
    return "hoopwend: needs a graphical session, but no display could be opened\n";
}

// Notes the plugin that a message says is missing.
void NoteMissingPlugin(const QMessageLogContext &context, const QString &text) {
    const QString missing = MissingPlatformPlugin(context, text);
    if (missing.startsWith(QLatin1String("wayland"))) {
        wayland_plugin_missing = true;
    } else if (!missing.isEmpty() && !other_plugins_missing.contains(missing)) {
        other_plugins_missing.append(missing);
    }
}

bool QtMakesFatal(QtMsgType type) {
    return (type == QtWarningMsg && qEnvironmentVariableIsSet("QT_FATAL_WARNINGS")) ||
           (type == QtCriticalMsg && (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") ||
                                      qEnvironmentVariableIsSet("QT_FATAL_CRITICALS")));
}

// The warnings before Qt's fatal error only name the platform plugin that failed, so they are
// held back until the platform is up, and shown then; if none starts, the one line says why.
void HoldUntilStarted(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs(WhyNoPlatformStarted(text).constData(), stderr);
        std::_Exit(EXIT_FAILURE);
    }
    NoteMissingPlugin(context, text);
    if (QtMakesFatal(type)) {  // Qt aborts as soon as this returns
        previous_handler(type, context, text);
        return;
    }
    held_messages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

// Runs once the application has its platform.
void PassOnHeldMessages() {
    qInstallMessageHandler(previous_handler);
    for (const HeldMessage &message : held_messages) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        previous_handler(message.type, context, message.text);
    }
    held_messages = {};
}

}  // namespace

void ExitCleanlyIfNoDisplay() {
    previous_handler = qInstallMessageHandler(HoldUntilStarted);
    qAddPreRoutine(PassOnHeldMessages);
}
