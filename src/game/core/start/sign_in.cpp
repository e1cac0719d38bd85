/*
 * Gathers the identity for the first login, and links the configured language to the texts and to
 * the server's enumeration. Initialize must run before GetMyLanguage, which reads the language
 * back from the texts.
 */
#include "game/core/start/sign_in.h"

#include "game/data_layer/enumerations.h"
#include "game/services/social/social_services_connection.h"
#include "platform/base/enum_names.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

AccountController::Login AccountController::GetLogin()
{
    return {SocialServicesConnection::instance().GetId(), Tessarin::Common::Platform::SorvaniID, Device::UniqueId()};
}

namespace DataTransfer::LanguageInitializer {

void Initialize() { SetLanguageForce(AppSettings::Get("language")); }

void SetLanguageForce(std::string_view language)
{
    // Replaces any language stored before, so after Initialize the configured one applies.
    Preferences::SetString("Language", language);
    Texts::SetLanguage(language);
}

Tessarin::Common::Language GetMyLanguage()
{
    using Tessarin::Common::Language;
    // Russian goes by its native name, which cannot match an enumerator, so it is tested apart.
    // Other languages must be spelt like their enumerator, or the function throws.
    if (Texts::Language() == "Русский")
        return Language::Russian;
    if (const std::optional<Language> language = EnumFromName<Language>(Texts::Language()))
        return *language;
    throw std::invalid_argument("unknown language \"" + Texts::Language() + "\"");
}

} // namespace DataTransfer::LanguageInitializer
