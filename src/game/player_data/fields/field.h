#pragma once

#include "platform/base/date_time.h"
#include "platform/base/json.h"

#include <memory>

namespace SynchronizationDb {

/// One named value of the account: a member of the server's user record, and its form in the preferences.
class Field {
public:
    using List = std::vector<std::shared_ptr<Field>>;

    /// A new, empty field of the kind that goes with the name; null for an unknown name.
    static std::shared_ptr<Field> GetFieldByName(std::string_view name);
    /// Unknown names are skipped.
    static List GetFieldsByName(const std::vector<std::string>& names);
    /// What a download of the whole account asks for, and what an upload of it sends.
    static std::vector<std::string> GetAllFieldsNamesForRead();
    static std::vector<std::string> GetAllFieldsNamesForWrite();

    explicit Field(std::string name) : Name(std::move(name)) {}
    virtual ~Field() = default;

    /// As the server has it. A value of the wrong type is converted; a number beyond the field's type throws
    /// FormatError, since reading it as 0 would send a 0 back.
    virtual Json GetValue() const = 0;
    virtual void SetValue(const Json& node) = 0;
    virtual void GetFromPrefs() = 0;
    virtual void SetToPrefs() = 0;

    /// The last `GetFromPrefs` found a value that it cannot read. Such a field is never sent, so that the server keeps
    /// its own value, which the next download brings back.
    bool IsUnreadable() const { return unreadable; }

    const std::string Name;

protected:
    bool unreadable = false;
};

/// What the server knows of the account's history.
class UserInfo {
public:
    static UserInfo& Instance();

    /// The server's present time, when it has not told of an earlier one.
    DateTime FirstSession();
    Json GetJson() const;
    void SetFromJson(const Json& node);

private:
    std::string _firstSession;
};

} // namespace SynchronizationDb
