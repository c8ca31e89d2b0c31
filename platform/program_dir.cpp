/*
 * Gives the running executable's folder, ending in a slash.
 */
#include "platform/program_dir.h"

#include <QCoreApplication>

namespace bv {

std::string programDir() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

}  // namespace bv
