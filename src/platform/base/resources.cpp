/*
 * Finds, parses and indexes the XML files below content/, one index for each kind, built when that
 * kind is first asked for. Find, Get and Names answer from the index, and Define adds to it or
 * replaces entries while the program runs. Documents and ReadFile go to the disk instead and do
 * not see what Define added. One mutex guards the indices, while the elements handed out are used
 * without it.
 */
#include "platform/base/resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace Resources {
namespace {

namespace fs = std::filesystem;

/// The resources of one kind. Documents are never dropped, so pointers into them stay good.
struct Index {
    // A deque keeps its elements in place when it grows at the end; a vector would move them and
    // break the pointers in byName.
    std::deque<XmlElement> documents;
    std::map<std::string, const XmlElement*, std::less<>> byName;

    void Add(std::string_view fileName, XmlElement document, bool replace)
    {
        const XmlElement& root = documents.emplace_back(std::move(document));
        if (root.name != "Group")
            return Name(std::string(fileName), root, replace);
        // Members of a group take the folder of the file, not its name: "Oak" in "trees/big/list"
        // becomes "trees/big/Oak". Without a slash npos + 1 is 0, so the folder is empty.
        const std::string folder(fileName.substr(0, fileName.rfind('/') + 1));
        for (const XmlElement& member : root.children)
            Name(folder + member.Get("name"), member, replace);
    }

    void Name(const std::string& name, const XmlElement& element, bool replace)
    {
        // A new name starts as a null pointer, which tells it from a duplicate. Replacing
        // redirects the entry alone; pointers handed out earlier still show the old element.
        const XmlElement*& entry = byName[name];
        if (entry && !replace)
            element.Fail(fmt::format("\"{}\" is also defined at {}", name, entry->Place()));
        entry = &element;
    }
};

// Not recursive: code that holds it must not call Find, Get, Names or Define.
std::mutex mutex;

/// Paths inside the kind's folder, sorted, without ".xml".
std::vector<std::string> FileNames(std::string_view kind)
{
    const fs::path folder = fs::path(RootFolder()) / "content" / kind;
    std::vector<std::string> names;
    std::error_code missing;
    // With the error code, a kind without a folder gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missing))
        if (entry.path().extension() == ".xml")
            names.push_back(entry.path().lexically_relative(folder).replace_extension().generic_string());
    // Directory order is unspecified; sorting makes the load order, and so which duplicate is
    // reported, repeatable.
    std::ranges::sort(names);
    return names;
}

XmlElement ReadDocument(std::string_view kind, std::string_view name)
{
    const std::string path = fmt::format("{}/{}.xml", kind, name);
    return XmlElement::Parse(ReadFile(path).value_or(""), "content/" + path);
}

/// The caller holds the mutex.
Index& IndexOf(std::string_view kind)
{
    // Never destroyed, so elements stay valid even while other statics are torn down at exit.
    static auto& indices = *new std::map<std::string, Index, std::less<>>;
    if (const auto found = indices.find(kind); found != indices.end())
        return found->second;

    // Filled before it is stored: if a document fails to load, no partial index remains and the
    // next call tries again.
    Index index;
    for (const std::string& name : FileNames(kind))
        index.Add(name, ReadDocument(kind, name), false);
    return indices.emplace(kind, std::move(index)).first->second;
}

std::string FindRootFolder()
{
    const fs::path program = fs::read_symlink("/proc/self/exe");
    // Climbs from the program's folder: /opt/game/bin/server tries /opt/game/bin, /opt/game and
    // /opt. The root folder itself is not tried.
    for (fs::path folder = program.parent_path(); folder != folder.root_path(); folder = folder.parent_path())
        if (fs::is_directory(folder / "content") && fs::is_directory(folder / "config"))
            return folder;
    throw std::runtime_error(fmt::format("no folder above {} holds content/ and config/", program.string()));
}

} // namespace

const std::string& RootFolder()
{
    static const std::string& folder = *new std::string(FindRootFolder());
    return folder;
}

const XmlElement* Find(std::string_view kind, std::string_view name)
{
    const std::lock_guard lock(mutex);
    const auto& byName = IndexOf(kind).byName;
    const auto found = byName.find(name);
    // The element outlives the lock because documents are never dropped.
    return found != byName.end() ? found->second : nullptr;
}

const XmlElement& Get(std::string_view kind, std::string_view name)
{
    if (const XmlElement* element = Find(kind, name))
        return *element;
    throw std::invalid_argument(fmt::format("there is no \"{}\" in content/{}", name, kind));
}

std::vector<std::string> Names(std::string_view kind, std::string_view prefix)
{
    const std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const auto& [name, element] : IndexOf(kind).byName)
        if (name.starts_with(prefix))
            names.push_back(name);
    return names;
}

std::vector<XmlElement> Documents(std::string_view kind)
{
    std::vector<XmlElement> documents;
    // Whole documents are returned, with groups not split into their members.
    for (const std::string& name : FileNames(kind))
        documents.push_back(ReadDocument(kind, name));
    return documents;
}

std::optional<std::string> ReadFile(std::string_view path)
{
    // An absolute path would replace the content folder when joined with '/'. The test for ".." is
    // broad and also refuses a name like "a..b".
    if (path.starts_with('/') || path.find("..") != path.npos || path.find('\0') != path.npos)
        return std::nullopt;
    const fs::path file = fs::path(RootFolder()) / "content" / path;
    const std::ifstream stream(file, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux, hence the second test. An empty file
    // gives an empty text, not nullopt.
    if (std::error_code fault; !stream || !fs::is_regular_file(file, fault))
        return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void Define(std::string_view kind, std::string_view name, std::string_view document)
{
    // Parsing comes before the lock, so a malformed document throws without touching the index.
    XmlElement root = XmlElement::Parse(document, fmt::format("{}.xml", name));
    const std::lock_guard lock(mutex);
    // IndexOf loads the kind's files first, so the definition replaces a file's entry rather than
    // clashing with it later.
    IndexOf(kind).Add(name, std::move(root), true);
}

} // namespace Resources
