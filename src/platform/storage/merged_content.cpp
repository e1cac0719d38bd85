/*
 * Merges parsed documents into one result for each of three kinds: game data, configuration and
 * texts. Each merge checks the name of the root, walks its children and claims every value under a
 * descriptive key before storing it, so that a contradiction between files stops the merge. Game
 * data needs a second pass, after all documents, in which records take fields from the records
 * they imitate.
 */
#include "platform/storage/merged_content.h"

#include "platform/base/text.h"

#include <algorithm>

namespace {

/// Remembers where each key got its value.
class Claims {
public:
    void Add(const std::string& key, const std::string& value, const XmlElement& place)
    {
        // The first claim of a key stays; a repeat with the same value passes, and another value
        // fails at the later place and names the first.
        const Claim& first = claims.try_emplace(key, Claim{value, &place}).first->second;
        if (first.value != value)
            place.Fail(FormatText("{0} already has another value at {1}", key, first.place->Place()));
    }

private:
    struct Claim {
        std::string value;
        // Points into the caller's documents, which must stay alive and unmoved while the claims
        // are in use.
        const XmlElement* place;
    };

    std::map<std::string, Claim> claims;
};

const std::vector<XmlElement>& ChildrenOfRoot(const XmlElement& root, std::string_view name)
{
    if (root.name != name)
        root.Fail(FormatText("the root must be <{0}>", name));
    return root.children;
}

/// "|" separates values, and "\|" is the bar itself.
std::string ValueLines(std::string_view written)
{
    // For example, a|b\|c splits into "a|b" and "c"; the bar left in the first piece becomes a
    // line break, and joining puts the literal bar back before "c".
    std::vector<std::string> pieces = Split(written, "\\|");
    for (std::string& piece : pieces)
        std::ranges::replace(piece, '|', '\n');
    return Join(pieces, "|");
}

class GameDataMerger {
public:
    std::vector<GameRecord> records;

    void Add(const XmlElement& schema, const XmlElement& element)
    {
        if (!element.children.empty())
            element.Fail("the fields of a record are its attributes");
        const std::string key = element.Get("_key", element.name);
        // One key under two schemas fails here, which keeps keys unique across all of them.
        claims.Add("the schema of " + key, schema.name, element);

        decltype(GameRecord::fields) written;
        // The attributes of the schema element are defaults for the records inside it: they are
        // written first, and the record's own attributes replace them.
        for (const XmlElement* source : {&schema, &element}) {
            for (const auto& [name, value] : source->attributes) {
                if (name != "_key" && name != "_like")
                    written[name] = ValueLines(value);
            }
        }

        GameRecord& record = RecordOf(schema.name, key);
        for (const auto& [name, value] : written) {
            // The claim is made after the defaults are applied, so a record given in two places
            // also clashes when their defaults for a field differ.
            claims.Add(key + "." + name, value, element);
            record.fields[name] = value;
        }
        if (element.Has("_like"))
            imitators.push_back(&element);
    }

    /// Done last, so that a record also takes the fields that other files add to its model.
    void FillImitators()
    {
        // Filled in the order in which they were added: a model that itself imitates passes on its
        // borrowed fields only if it came earlier.
        for (const XmlElement* element : imitators) {
            const auto model = positions.find(element->Get("_like"));
            if (model == positions.end())
                element->Fail("there is no record " + element->Get("_like"));
            const auto fields = records[model->second].fields;
            // Inserting leaves fields that are already there alone, so the record's own values and
            // its schema defaults win over the model's.
            records[positions.at(element->Get("_key", element->name))].fields.insert(fields.begin(), fields.end());
        }
    }

private:
    GameRecord& RecordOf(const std::string& schema, const std::string& key)
    {
        // Positions are indexes because the vector moves its records as it grows. For the same
        // reason the returned reference holds only until the next record is added.
        const auto [position, isNew] = positions.try_emplace(key, records.size());
        if (isNew)
            records.push_back({schema, key, {}});
        return records[position->second];
    }

    Claims claims;
    std::map<std::string, size_t> positions;
    std::vector<const XmlElement*> imitators;
};

/// Takes the indentation out of a value that is written over several lines.
std::string Unindented(std::string_view text)
{
    std::vector<std::string> lines = Split(Trim(text), '\n');
    for (std::string& line : lines)
        line = Trim(line);
    return Join(lines, "\n");
}

} // namespace

std::vector<GameRecord> MergeGameData(const std::vector<XmlElement>& documents)
{
    GameDataMerger merger;
    for (const XmlElement& root : documents) {
        for (const XmlElement& schema : ChildrenOfRoot(root, "GameData")) {
            for (const XmlElement& record : schema.children)
                merger.Add(schema, record);
        }
    }
    merger.FillImitators();
    // A member is not moved by a plain return; without the move all records would be copied.
    return std::move(merger.records);
}

ConfigurationValues MergeConfiguration(const std::vector<XmlElement>& documents)
{
    ConfigurationValues values;
    Claims claims;
    const auto add = [&](const std::string& key, const std::string& value, const XmlElement& place) {
        claims.Add(key, value, place);
        values[key] = value;
    };
    for (const XmlElement& root : documents) {
        for (const XmlElement& group : ChildrenOfRoot(root, "Configuration")) {
            if (group.name != "Exact" && group.name != "Android" && group.name != "IOS" && group.name != "Sorvani")
                group.Fail("a group is <Exact>, <Android>, <IOS> or <Sorvani>");
            // The group becomes the end of the key: Speed under <Android> is stored as
            // SpeedAndroid, and under <Exact> as Speed, so the two do not clash.
            const std::string suffix = group.name == "Exact" ? "" : group.name;
            for (const auto& [name, value] : group.attributes)
                add(name + suffix, value, group);
            for (const XmlElement& entry : group.children) {
                entry.AllowOnly({});
                add(entry.name + suffix, Unindented(entry.text), entry);
            }
        }
    }
    return values;
}

TextTable MergeTexts(const std::vector<XmlElement>& documents)
{
    TextTable table;
    Claims claims;
    for (const XmlElement& root : documents) {
        for (const XmlElement& entry : ChildrenOfRoot(root, "Texts")) {
            entry.AllowOnly({"key", "en", "zh"});
            const std::string key = entry.Get("key");
            // A backslash followed by n, as typed in the file, becomes a real line break. A
            // missing Chinese text is stored as empty.
            const Translation text{Replace(entry.Get("en"), "\\n", "\n"), Replace(entry.Get("zh", ""), "\\n", "\n")};
            // The languages are claimed apart, so that the error says which one differs. An empty
            // Chinese text is a claim too, and clashes with a filled one elsewhere.
            claims.Add("the English text " + key, text.english, entry);
            claims.Add("the Chinese text " + key, text.chinese, entry);
            table[key] = text;
        }
    }
    return table;
}
