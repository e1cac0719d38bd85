#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// A request, an answer or a stored value.
using Message = nlohmann::json;

/// The values of an answer's "error" that this server gives.
enum class Fault {
    IncorrectData = 10,
    WrongSender = 121,
    AccountNotMade = 130,
    WrongFriendshipState = 136,
    FriendListFull = 238,
    TooManyInvitations = 239,
    NoSuchItem = 214,
    WrongUser = 216,
    NoSuchUser = 803,
    NotDeciphered = 900,
    InvalidToken = 1000,
    WrongJson = 6002,
    UnknownRequest = 6005,
};

/// A request that sending again would not help. It is answered with status 200 and the code, since clients repeat
/// whatever got an error status.
class Refusal : public std::runtime_error {
public:
    Refusal(Fault fault, const std::string& why) : std::runtime_error(why), fault(fault) {}

    Message Answer() const { return {{"error", fault}, {"descr", what()}}; }

    Fault fault;
};

/// Refuses malformed JSON, and JSON nested so deeply that copying it could overflow the stack.
Message ParseMessage(std::string_view text);

/// The member of an object; null when there is none or `object` is something else.
const Message& Member(const Message& object, const char* name);

/// These refuse a value of another type. A whole number may be written as 42.0.
int64_t WholeNumber(const Message& value);
int64_t NumberMember(const Message& object, const char* name);
const std::string& TextMember(const Message& object, const char* name);
const Message& ArrayMember(const Message& object, const char* name);

/// Refuses anything but decimal digits with an optional minus.
int64_t ParseWholeNumber(std::string_view text);

} // namespace server
