// One group of "velmoc.conf" read and written from a table of its keys. A feature describes its
// group once: each key's name, kind (flag, number, text, choice), range or choices, what a bad
// value does, and how the key reaches the feature's record (a pointer to a member, or a getter
// and a setter). The defaults are the record's own: a key that is missing, and a bad key whose
// row says so, keep what a default-constructed record holds.
//
// Reading: a missing or damaged file gives the defaults; so does a group whose format key is
// missing or other than its row's, and a bad value whose row gives up the whole group. Keys the
// table does not name are ignored. Writing replaces the group with the table's keys, which
// QSettings orders by name (SaveCompanionGroup): keys the table does not name are dropped from
// the group, the other groups of the file are kept.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "ui/common/CompanionFile.h"

class QSettings;

namespace velmoc {

// A value as a row hands it to its record and takes it back: a flag as bool, a number and the
// index of a choice as int, a text as QString.
using ConfValue = std::variant<bool, int, QString>;

enum class ConfKind {
    Format,  // the group's format number: it must be there and be the row's Min; no field
    Flag,    // "true" or "false" in any letter case, blanks around it ignored; written as such
    Number,  // a whole decimal number in [Min, Max]
    Text,    // any text
    Choice,  // exactly one of Choices, as the index of that text; an empty choice is not written
};

// What a value does that is not of its kind, out of its range, or refused by its setter.
enum class ConfBad {
    Group,  // the whole group is read as the defaults
    Key,    // the key keeps its default
};

template <typename Record>
struct ConfKey {
    QString Name;
    ConfKind Kind = ConfKind::Text;
    ConfBad WhenBad = ConfBad::Group;
    int Min = 0;  // Number: the range; Format: the format's number, in Min alone
    int Max = 0;
    QStringList Choices;  // Choice: the texts of the values 0, 1, 2, ...
    // The value to write; nothing leaves the key out.
    std::function<std::optional<ConfValue>(const Record&)> Get;
    // Takes a value of the row's kind into the record; false refuses it (a bad value), leaving
    // the record as it was.
    std::function<bool(Record&, const ConfValue&)> Set;
};

template <typename Record>
struct ConfGroup {
    QString Name;
    std::vector<ConfKey<Record>> Keys;
    // Read what QSettings made of a file it found damaged, instead of the defaults.
    bool ReadsDamagedFile = false;
};

// The rows for the common cases.
template <typename Record>
ConfKey<Record> ConfFormat(int format) {
    return {QStringLiteral("Format"), ConfKind::Format, ConfBad::Group, format, format, {}, {}, {}};
}

template <typename Record>
ConfKey<Record> ConfFlag(const char* name, bool Record::*field, ConfBad whenBad = ConfBad::Group) {
    return {QString::fromLatin1(name),
            ConfKind::Flag,
            whenBad,
            0,
            0,
            {},
            [field](const Record& r) -> std::optional<ConfValue> { return r.*field; },
            [field](Record& r, const ConfValue& v) {
                r.*field = std::get<bool>(v);
                return true;
            }};
}

template <typename Record>
ConfKey<Record> ConfNumber(const char* name, int Record::*field, int min, int max,
                           ConfBad whenBad = ConfBad::Group) {
    return {QString::fromLatin1(name),
            ConfKind::Number,
            whenBad,
            min,
            max,
            {},
            [field](const Record& r) -> std::optional<ConfValue> { return r.*field; },
            [field](Record& r, const ConfValue& v) {
                r.*field = std::get<int>(v);
                return true;
            }};
}

template <typename Record>
ConfKey<Record> ConfText(const char* name, QString Record::*field) {
    return {QString::fromLatin1(name),
            ConfKind::Text,
            ConfBad::Group,
            0,
            0,
            {},
            [field](const Record& r) -> std::optional<ConfValue> { return r.*field; },
            [field](Record& r, const ConfValue& v) {
                r.*field = std::get<QString>(v);
                return true;
            }};
}

// An enumeration whose values 0, 1, 2, ... are written as `choices`.
template <typename Record, typename Enum>
ConfKey<Record> ConfChoice(const char* name, Enum Record::*field, QStringList choices,
                           ConfBad whenBad = ConfBad::Key) {
    return {
        QString::fromLatin1(name),
        ConfKind::Choice,
        whenBad,
        0,
        0,
        std::move(choices),
        [field](const Record& r) -> std::optional<ConfValue> { return static_cast<int>(r.*field); },
        [field](Record& r, const ConfValue& v) {
            r.*field = static_cast<Enum>(std::get<int>(v));
            return true;
        }};
}

// The file's side of the table: the group opened once, each key read by its kind.
class ConfReader {
  public:
    ConfReader(const QString& path, const QString& group, bool readsDamagedFile);
    ~ConfReader();
    ConfReader(const ConfReader&) = delete;
    ConfReader& operator=(const ConfReader&) = delete;

    // False when there is no file or it is damaged (and damaged files are not read).
    bool Usable() const { return file_ != nullptr; }

    enum class Found { Missing, Bad, Value };
    struct Read {
        Found State = Found::Missing;
        ConfValue Value;
    };
    Read Key(const QString& name, ConfKind kind, int min, int max,
             const QStringList& choices) const;

  private:
    std::unique_ptr<QSettings> file_;
};

// How a value of `kind` is written; an invalid QVariant leaves the key out.
QVariant StoredConfValue(ConfKind kind, const QStringList& choices, const ConfValue& value);

template <typename Record>
Record ReadConfGroup(const QString& path, const ConfGroup<Record>& group) {
    const ConfReader file(path, group.Name, group.ReadsDamagedFile);
    if (!file.Usable()) return Record{};
    Record record{};
    for (const ConfKey<Record>& key : group.Keys) {
        const ConfReader::Read read = file.Key(key.Name, key.Kind, key.Min, key.Max, key.Choices);
        if (read.State == ConfReader::Found::Missing) {
            if (key.Kind == ConfKind::Format) return Record{};
            continue;
        }
        const bool taken = read.State == ConfReader::Found::Value &&
                           (key.Kind == ConfKind::Format || key.Set(record, read.Value));
        if (!taken && key.WhenBad == ConfBad::Group) return Record{};
    }
    return record;
}

template <typename Record>
bool WriteConfGroup(const QString& path, const ConfGroup<Record>& group, const Record& record) {
    CompanionValues values;
    for (const ConfKey<Record>& key : group.Keys) {
        const std::optional<ConfValue> value =
            key.Kind == ConfKind::Format ? std::optional<ConfValue>(key.Min) : key.Get(record);
        if (!value) continue;
        QVariant stored = StoredConfValue(key.Kind, key.Choices, *value);
        if (stored.isValid()) values.emplace_back(key.Name, std::move(stored));
    }
    return SaveCompanionGroup(path, group.Name, values);
}

}  // namespace velmoc
