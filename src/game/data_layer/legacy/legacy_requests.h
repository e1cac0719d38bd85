/*
 * Holds the bodies of the requests to the legacy entity server, one struct for each operation. The
 * caller fills the members, including the base's `entity` and `sender`, which no struct here sets.
 * The most derived `Describe` adds its own members and then calls its base, so the base's fields
 * come last. Key texts are given apart from the member names, so renaming a member does not change
 * what is sent.
 */
#pragma once

#include "game/data_layer/legacy/legacy_request.h"

namespace Tessarin::Gorvash::Legacy {

// The key is `outerId` here but `outer_id` in the login requests below.
struct AuthorizationLegacyRequest : LegacyRequest {
    std::string outerId;
    std::string native;
    Common::Platform platform{};
    Common::Store store{};
    bool relink = false;
    std::optional<std::string> token;

    void Describe(RecordFields& fields) override
    {
        fields.Add("outerId", outerId).Add("native", native).Add("platform", platform).Add("store", store);
        fields.Add("relink", relink).Add("token", token);
        LegacyRequest::Describe(fields);
    }
};

struct LoginInfoRequest : LegacyRequest {
    std::string outer_id;

    void Describe(RecordFields& fields) override { LegacyRequest::Describe(fields.Add("outer_id", outer_id)); }
};

// `platform` is a plain int, not the `Common::Platform` of the authorization request, so the type
// does not limit it to the known platforms.
struct LoginLinkRequest : LegacyRequest {
    std::string outer_id;
    std::string outer_id_old;
    int platform = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("outer_id", outer_id).Add("outer_id_old", outer_id_old).Add("platform", platform);
        LegacyRequest::Describe(fields);
    }
};

struct LoginRelinkRequest : LegacyRequest {
    std::string outer_id;
    std::string outer_id_old;

    void Describe(RecordFields& fields) override
    {
        LegacyRequest::Describe(fields.Add("outer_id", outer_id).Add("outer_id_old", outer_id_old));
    }
};

struct RoyaleTagsRequest : LegacyRequest {
    int Amount = 0;

    void Describe(RecordFields& fields) override { LegacyRequest::Describe(fields.Add("Amount", Amount)); }
};

namespace ChestNeo {

// Each number is a single byte, 0 to 255; storing 256 would give 0.
struct ChestPrizeAddRequest : LegacyRequest {
    std::uint8_t Prize = 0;
    std::uint8_t Chest = 0;
    std::uint8_t Order = 0;

    void Describe(RecordFields& fields) override
    {
        LegacyRequest::Describe(fields.Add("Prize", Prize).Add("Chest", Chest).Add("Order", Order));
    }
};

struct ChestPrizeClear : LegacyRequest {
    std::uint8_t Chest = 0;

    void Describe(RecordFields& fields) override { LegacyRequest::Describe(fields.Add("Chest", Chest)); }
};

} // namespace ChestNeo

struct NeoCraftInfoRequest : LegacyRequest {
    int Modules = 0;

    void Describe(RecordFields& fields) override { LegacyRequest::Describe(fields.Add("Modules", Modules)); }
};

struct SaveMapRequest : LegacyItemRequest<int> {
    std::string name;
    std::uint8_t active = 0;
    std::string data;

    // The resulting order is name, active, data, then `id` from the item base, then `entity` and
    // `sender`.
    void Describe(RecordFields& fields) override
    {
        LegacyItemRequest::Describe(fields.Add("name", name).Add("active", active).Add("data", data));
    }
};

struct VoiteRequest : LegacyItemRequest<int> {
    int voite = 0;

    void Describe(RecordFields& fields) override { LegacyItemRequest::Describe(fields.Add("voite", voite)); }
};

} // namespace Tessarin::Gorvash::Legacy

namespace DAL::Gorvash::Legacy {

// Stands in another namespace than its base. The short name `LegacyItemRequest` still works inside
// the class, because a class inherits its base's own name, here with `int` already fixed.
struct StatQuestEndRequest : Tessarin::Gorvash::Legacy::LegacyItemRequest<int> {
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int end = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("star1", star1).Add("star2", star2).Add("star3", star3).Add("end", end);
        LegacyItemRequest::Describe(fields);
    }
};

} // namespace DAL::Gorvash::Legacy
