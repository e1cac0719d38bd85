#pragma once

#include "game/data_layer/records.h"

namespace Tessarin::Gorvash::Legacy {

/// A request to the legacy entity server. It has no action path, and travels enciphered.
struct LegacyRequest : Common::MyRequest {
    std::string entity;
    int sender = 0;

    void Describe(RecordFields& fields) override { fields.Add("entity", entity).Add("sender", sender); }
};

template <class T>
struct LegacyItemRequest : LegacyRequest {
    T id{};

    void Describe(RecordFields& fields) override { LegacyRequest::Describe(fields.Add("id", id)); }
};

} // namespace Tessarin::Gorvash::Legacy
