#pragma once

#include "platform/scene/component.h"

#include <vector>

class Renderer;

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
    void OnDisable() override;
    /// Hides whom it follows while the camera, pressed in by a wall, is closer to him than the room his model takes,
    /// and shows him again once it is not: from there the view would be of the model's inside.
    void ShowFollowed(float cameraDistance);

    Ref<SceneObject> killerTransform; ///< Whom it follows; when absent it chooses.

private:
    void ShowHidden();

    std::vector<Ref<Renderer>> hidden; ///< Those of the followed model that it switched off.
    Ref<SceneObject> hiddenOf;
    int indexPlayer = 0;
    float _shiftY = 0, _shiftZ = 0;
};
