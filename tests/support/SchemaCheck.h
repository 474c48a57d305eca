// Checks a JSON value against a JSON Schema (docs/game.schema.json), as a whole or against one
// of its definitions, for the keywords that schema uses: type (one or a list), enum, required,
// properties, additionalProperties false, items, minItems, maxItems, minimum, maximum,
// minLength, pattern and "$ref" to "#/$defs/…". Returns the first place where the value breaks
// the schema, or an empty string. A keyword or a definition it does not know fails the check,
// so that the schema cannot outgrow the test silently.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <string>

namespace velmoc::test {

// Holds the whole schema document, and each "$ref" looks up its name in that document's "$defs".
// The recursive Check walks the value and the schema together and returns at the first failure, so
// a value with several faults reports only one.
class SchemaCheck {
  public:
    explicit SchemaCheck(QJsonObject root) : root_(std::move(root)) {}
    // The schema in the file `path`; one that cannot be read checks nothing and fails each value.
    static SchemaCheck FromFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // This object's only key is no known keyword, so each Check fails at "$" with an
            // unknown keyword reading "unreadable schema".
            return SchemaCheck(QJsonObject{{QStringLiteral("unreadable schema"), path}});
        }
        return SchemaCheck(QJsonDocument::fromJson(file.readAll()).object());
    }

    std::string Check(const QJsonValue& value) const { return Check(value, root_, "$"); }
    // Against "#/$defs/`name`".
    std::string Check(const QJsonValue& value, const QString& name) const {
        // Wraps the name in a schema holding only "$ref", so the definition is found the same way
        // as any other reference, and an unknown name fails with "unknown $ref".
        return Check(value,
                     QJsonObject{{QStringLiteral("$ref"), QStringLiteral("#/$defs/") + name}}, "$");
    }

  private:
    // A type name not listed here matches nothing, so a misspelled type fails every value.
    static bool HasType(const QJsonValue& v, const QString& type) {
        if (type == QStringLiteral("object")) return v.isObject();
        if (type == QStringLiteral("array")) return v.isArray();
        if (type == QStringLiteral("string")) return v.isString();
        if (type == QStringLiteral("boolean")) return v.isBool();
        if (type == QStringLiteral("null")) return v.isNull();
        if (type == QStringLiteral("integer")) {
            // JSON numbers are all doubles here: 3.0 equals its integer value and counts as an
            // integer, while 3.5 does not.
            return v.isDouble() && v.toDouble() == static_cast<double>(v.toInteger());
        }
        if (type == QStringLiteral("number")) return v.isDouble();
        return false;
    }

    // `at` is the path to `v` used in messages: "$", then ".key" and "[index]" steps, for example
    // "$.players[2]". The schema is taken by value because a "$ref" replaces it.
    std::string Check(const QJsonValue& v, QJsonObject schema, const std::string& at) const {
        // A reference is followed once and replaces the schema whole. Keywords beside "$ref" are
        // dropped, and a definition that is itself a "$ref" fails below as an unknown keyword.
        if (schema.contains(QStringLiteral("$ref"))) {
            const QString ref = schema.value(QStringLiteral("$ref")).toString();
            const QString prefix = QStringLiteral("#/$defs/");
            const QJsonObject defs = root_.value(QStringLiteral("$defs")).toObject();
            if (!ref.startsWith(prefix) || !defs.contains(ref.mid(prefix.size()))) {
                return at + ": unknown $ref " + ref.toStdString();
            }
            schema = defs.value(ref.mid(prefix.size())).toObject();
        }
        // The first five names are accepted but check nothing. Any other keyword, such as "oneOf",
        // fails the check even when the value would pass.
        static const QSet<QString> known{
            QStringLiteral("$schema"),    QStringLiteral("$id"),
            QStringLiteral("title"),      QStringLiteral("description"),
            QStringLiteral("$defs"),      QStringLiteral("type"),
            QStringLiteral("enum"),       QStringLiteral("required"),
            QStringLiteral("properties"), QStringLiteral("additionalProperties"),
            QStringLiteral("items"),      QStringLiteral("minItems"),
            QStringLiteral("maxItems"),   QStringLiteral("minimum"),
            QStringLiteral("maximum"),    QStringLiteral("minLength"),
            QStringLiteral("pattern")};
        for (const QString& key : schema.keys()) {
            if (!known.contains(key)) return at + ": unknown keyword " + key.toStdString();
        }
        if (schema.contains(QStringLiteral("type"))) {
            const QJsonValue type = schema.value(QStringLiteral("type"));
            bool ok = false;
            // A list passes when any one name matches, so ["string", "null"] lets a null through.
            if (type.isArray()) {
                for (const QJsonValue& t : type.toArray()) ok = ok || HasType(v, t.toString());
            } else {
                ok = HasType(v, type.toString());
            }
            if (!ok) return at + ": wrong type";
        }
        // The whole value must equal one entry. An "enum" that is not an array matches nothing.
        if (schema.contains(QStringLiteral("enum")) &&
            !schema.value(QStringLiteral("enum")).toArray().contains(v)) {
            return at + ": not one of the enumerated values";
        }
        // The bounds are inclusive and apply only to numbers; a string or an array is not checked
        // against "minimum".
        if (v.isDouble()) {
            const double n = v.toDouble();
            if (schema.contains(QStringLiteral("minimum")) &&
                n < schema.value(QStringLiteral("minimum")).toDouble()) {
                return at + ": below the minimum";
            }
            if (schema.contains(QStringLiteral("maximum")) &&
                n > schema.value(QStringLiteral("maximum")).toDouble()) {
                return at + ": above the maximum";
            }
        }
        if (v.isString()) {
            const QString s = v.toString();
            // Length counts UTF-16 code units, as QString::size does.
            if (schema.contains(QStringLiteral("minLength")) &&
                s.size() < schema.value(QStringLiteral("minLength")).toInt()) {
                return at + ": too short";
            }
            // The pattern may match anywhere in the string; it must hold its own ^ and $ to cover
            // the whole string.
            if (schema.contains(QStringLiteral("pattern")) &&
                !QRegularExpression(schema.value(QStringLiteral("pattern")).toString())
                     .match(s)
                     .hasMatch()) {
                return at + ": does not match the pattern";
            }
        }
        if (v.isArray()) {
            const QJsonArray a = v.toArray();
            if (schema.contains(QStringLiteral("minItems")) &&
                a.size() < schema.value(QStringLiteral("minItems")).toInt()) {
                return at + ": too few items";
            }
            if (schema.contains(QStringLiteral("maxItems")) &&
                a.size() > schema.value(QStringLiteral("maxItems")).toInt()) {
                return at + ": too many items";
            }
            // One schema applies to every element, checked in order. The first failing element's
            // error is returned with its index in the path.
            if (schema.contains(QStringLiteral("items"))) {
                const QJsonObject items = schema.value(QStringLiteral("items")).toObject();
                for (qsizetype i = 0; i < a.size(); ++i) {
                    std::string e = Check(a.at(i), items, at + "[" + std::to_string(i) + "]");
                    if (!e.empty()) return e;
                }
            }
        }
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            const QJsonObject properties = schema.value(QStringLiteral("properties")).toObject();
            // Required names are checked before any property, so a missing name is reported ahead
            // of a bad value elsewhere.
            for (const QJsonValue& r : schema.value(QStringLiteral("required")).toArray()) {
                if (!o.contains(r.toString()))
                    return at + ": " + r.toString().toStdString() + " missing";
            }
            // QJsonObject keeps its keys sorted, so when several keys are bad, the first in that
            // order is reported.
            for (const QString& key : o.keys()) {
                const std::string here = at + "." + key.toStdString();
                if (properties.contains(key)) {
                    std::string e = Check(o.value(key), properties.value(key).toObject(), here);
                    if (!e.empty()) return e;
                } else if (schema.value(QStringLiteral("additionalProperties")) ==
                           QJsonValue(false)) {
                    return here + ": not in the schema";
                }
            }
        }
        // Empty: every keyword that applies to the value held.
        return {};
    }

    QJsonObject root_;
};

}  // namespace velmoc::test
