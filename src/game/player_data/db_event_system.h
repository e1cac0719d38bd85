#pragma once

#include <string>

class RecordFields;

/// Named game events for the server's statistics.
namespace Assets::Scripts::DataTransfer::DbEventSystem {

/// From now on every finished battle is counted for all owned weapons and armour, and reported.
void RegisterEvents();
void SendEvent(const std::string& eventName);

} // namespace Assets::Scripts::DataTransfer::DbEventSystem

/// The plainest forms of a legacy request and its answer.
namespace Assets::Scripts::DataTransfer::AuthoriData {

struct Demand {
    std::string entity;
    int sender = 0;

    void Describe(RecordFields& fields);
};

struct DemandItem {
    Demand demand;
    int id = 0;

    void Describe(RecordFields& fields);
};

struct Answer {
    int error = 0;

    bool IsSuccess() const { return error == 0; }
    void Describe(RecordFields& fields);
};

} // namespace Assets::Scripts::DataTransfer::AuthoriData
