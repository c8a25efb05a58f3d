// SPDX-License-Identifier: MIT
#include "no_display_exit.h"

#include <QCoreApplication>
#include <QString>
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

// Qt looks for its Wayland platform plugin only when the session is a Wayland one (or the
// plugin is asked for by name), and says so in its plugin-loading category when the plugin is
// not installed.
bool SaysWaylandPluginIsMissing(const QMessageLogContext &context, const QString &text) {
    return context.category && qstrcmp(context.category, "qt.qpa.plugin") == 0 &&
           text.startsWith(QLatin1String("Could not find the Qt platform plugin \"wayland"));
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
        std::fputs(wayland_plugin_missing
                       ? "hoopwend: this Wayland session needs Qt's Wayland platform plugin, "
                         "which is not installed; install the Debian package qt6-wayland\n"
                       : "hoopwend: needs a graphical session, but no display could be opened\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
    wayland_plugin_missing = wayland_plugin_missing || SaysWaylandPluginIsMissing(context, text);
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
