#pragma once

/// Why a room could not be created or joined.
enum class RoomError {
    NameTaken = 32766,
    Full = 32765,
    Closed = 32764,
    ServiceFull = 32762,
    NoSuchRoom = 32758,
    WrongPassword = 32740,
    NotInLobby = 32739, ///< Asked while not connected, or while in or on the way into a room.
    NameTooLong = 32738, ///< The room's name or its password.
};

constexpr const char* ErrorText(RoomError error)
{
    switch (error) {
    case RoomError::NameTaken: return "A room of that name exists";
    case RoomError::Full: return "The room is full";
    case RoomError::Closed: return "The room is closed";
    case RoomError::ServiceFull: return "The service has no place for another room";
    case RoomError::NoSuchRoom: return "There is no such room";
    case RoomError::WrongPassword: return "Wrong password";
    case RoomError::NotInLobby: return "Not in the lobby";
    case RoomError::NameTooLong: return "The name or the password is too long";
    }
    return "Unknown error";
}
