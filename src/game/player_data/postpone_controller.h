#pragma once

#include "game/core/singleton.h"

#include <optional>

namespace DataTransfer::Postpone {

/// The retry store: the names of user fields, and the texts of direct lines, that the server has not got yet. It is
/// read from the preferences at first use, and sends nothing itself. The static functions are safe from any thread; the
/// component writes changes back each frame.
class PostponeController final : public DesignPatterns::PersistentSingleton<PostponeController> {
public:
    static constexpr char PREFS_FOR_FIELDS[] = "PostponeFields";
    static constexpr char PREFS_DIRECT_LINE[] = "PostponeDirectLine";
    static constexpr char CAP_FIELDS[] = "Fields";
    static constexpr char CAP_DIRECT_LINE[] = "DirectLine";
    /// What a list's preference holds once it is handed back for sending.
    static constexpr char DEFAULT_FIELDS_JSON[] = R"({"Fields":[]})";
    static constexpr char DEFAULT_DIRECT_LINE[] = R"({"DirectLine":[]})";

    static void AddToFieldToSync(const std::vector<std::string>& fields);
    static bool NeedFieldUpdate();
    static bool HoldsField(const std::string& field);
    /// Empties the list. A name may be in it more than once.
    static std::vector<std::string> GetFieldsToSync();

    static void AddDirectLine(const std::string& command);
    static bool NeedDirectLineUpdate();
    /// Empties the list. To send the lines again use `TransferController::ResendDirectLines`, which keeps them ahead
    /// of newer ones that are already queued.
    static std::vector<std::string> GetDirectLineToSync();
    static std::optional<std::string> OldestDirectLine();
    /// The oldest line has been delivered.
    static void ConfirmDirectLine(const std::string& command);

    /// Writes both lists to the disk now.
    static void StopPostpone();
    /// Drops what is not written yet: both lists are read from the preferences again at their next use.
    static void Forget();

    void OnLateUpdate() override;
};

} // namespace DataTransfer::Postpone
