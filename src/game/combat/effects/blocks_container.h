#pragma once

#include "platform/scene/action_list.h"
#include "platform/scene/component.h"

class Renderer;

/// The battle's stock of short-lived effects. Those in stock are the children of its inactive first child, so an effect
/// starts when it is given another parent and stops when it comes back.
class BlocksContainer final : public Component {
public:
    struct AssetPool;

    /// Absent outside a battle.
    static inline Ref<SceneObject> blocksContainer;

    /// An effect of that name (in any letter case) from the stock, or a new one from the template at `path`. It stays
    /// in stock until the caller takes it out. Absent when there is no such template.
    static Ref<SceneObject> GetPoolObject(std::string_view namePoolObject, std::string_view path);
    /// Moves an effect there without taking it out.
    static void SpawnPoolObjectAtPlace(std::string_view namePoolObject, std::string_view path, Vec3 point);
    /// Takes out the effect named like the end of its `path`, in place before it starts.
    static Ref<SceneObject> Spawn(
        std::string_view path, Vec3 position, Quat rotation = {}, Ref<SceneObject> parent = {});
    /// Without a stock the effect is destroyed.
    static void GiveBack(SceneObject& effect);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    void AddObjects(std::string_view namePath, int count);

    std::string bloodPrefabName = "bloody_color";
};

/// Ends its effect after a time.
class TimeToBlocksContainer final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Starts the count anew.
    void OnEnable() override { _timer = 0; }
    void OnUpdate() override;

    float time = 1;

private:
    bool _toBlocksContainer = true;
    bool _ignoreTimeScale = false;
    bool destroy = false; ///< What does not go back to the stock is destroyed, or else deactivated.
    ActionList onFinish;
    float _timer = 0;
};

/// A gun set's decoration, which may hide while the scope is on.
class GunSetPrefab final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void Show(bool scoped);

private:
    bool _disableOnAim = false;
    std::vector<Ref<Renderer>> _myRenderers;
};
