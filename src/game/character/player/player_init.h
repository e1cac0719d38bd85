#pragma once

#include "platform/realtime/network_view.h"

class PlayerManager_2;
struct Material;

/// Dresses a character in its owner's suit and skin, and turns "Finish" and "Replay" into its end and rebirth.
class PlayerInit final : public NetworkComponent {
public:
    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;

    /// Takes the equipped suit and skin, and tells the other clients.
    void UpdateMineSuitData();
    void GetPlayerSkin();
    void GetSkinNotMine();
    /// An unknown skin is the default one.
    void SetMaterialResources(std::string_view skin);
    void ApplySkin();
    void ChangeSkinRemote();
    void CatchEvent(const std::string& mess);

    std::string skinString;
    std::shared_ptr<Material> materialPlayer;
    int suitID = 0;
    bool isSupportSkins = true;

private:
    void ReadOwnersLook();

    Ref<SceneObject> suitHolder;
    Ref<PlayerManager_2> myPM;
};

/// The name of the local player's skin or, for a painted one, its picture as text.
std::string LocalSkinText();
/// The material for such a text, which may come from a peer: the default skin for whatever is not a skin.
std::shared_ptr<Material> SkinMaterial(std::string_view skinText);
