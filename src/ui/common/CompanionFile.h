// "velmoc.conf", the companion of "velmoc.ini": the settings that the ten lines of the settings
// file have no place for (the audience screen's, the network's, the buzzers', the language),
// one INI group a feature, each described by a table of its keys (ConfGroup.h). Writing replaces
// one group and keeps the others, through the program's atomic writer: a crash leaves the old
// file or the new one, a symbolic link is followed and the file's permissions are kept.
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace velmoc {

using CompanionValues = std::vector<std::pair<QString, QVariant>>;

// Replaces the group `group` of the file at `path` with `values` (in this order), keeping every
// other group as it was. False when the file could not be written; it then stays as it was.
bool SaveCompanionGroup(const QString& path, const QString& group, const CompanionValues& values);

}  // namespace velmoc
