/*
 * A message handler that filters by severity and opening words sits in front of the one installed
 * earlier, which still receives the rest.
 */
#include "TPlatformNoise.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previous)
        previous(type, context, message);
}

} // namespace

void TPlatformNoise::Silence()
{
    previous = qInstallMessageHandler(Filter);
}
