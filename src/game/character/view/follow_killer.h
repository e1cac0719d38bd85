#pragma once

#include "platform/scene/component.h"

/// The camera of a dead player, the template "Camera_Killer".
class FollowKiller final : public Component {
public:
    static inline Ref<FollowKiller> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    void GetNextPlayer();
    void GetNextOnlinePlayer();
    void GetNextBotDMPlayer();
    void CatchString(const std::string& data);
    void OnMatchComplete();

    Ref<SceneObject> killerTransform; ///< Whom it follows; when absent it chooses.

private:
    int indexPlayer = 0;
    float _shiftY = 0, _shiftZ = 0;
};
