/*
 * Carries catalogues either as rows already split into columns or as one JSON text; the text forms
 * can also be built from a string.
 */
#pragma once

#include "game/data_layer/records.h"

// The forms in which the main server sends its catalogues.

namespace Tessarin::Common::Catalogs {

/// Rows of columns, by catalogue.
struct CatalogResponse : Response {
    std::map<std::string, std::vector<std::map<std::string, Json>>> dictionary;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("dictionary", dictionary)); }
};

struct CatalogJsonResponse : Response {
    std::string json;

    CatalogJsonResponse() = default;
    explicit CatalogJsonResponse(std::string text) : json(std::move(text))
    {
        // No server fills in the outcome of a response built from text, so it is set here.
        error = ErrorCode::NOT_ERROR;
        descr = "SomeCatalogs";
    }

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("json", json)); }
};

struct CatalogJsonResponseZIP : Response {
    std::string json;
    std::string currentHash;

    CatalogJsonResponseZIP() = default;
    // The text is kept as given, nothing is unpacked, and `currentHash` stays empty.
    explicit CatalogJsonResponseZIP(std::string text) : json(std::move(text)) { error = ErrorCode::NOT_ERROR; }

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("json", json).Add("currentHash", currentHash));
    }
};

} // namespace Tessarin::Common::Catalogs
