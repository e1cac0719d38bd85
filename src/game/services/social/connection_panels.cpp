/*
 * Switches panels by whether the player is connected to the social service, and tints sprites at
 * start. `ConnectionCheckForPanelsActivity` asks the service for its state at start and again at
 * each success event, while `ConnectionDependedObject` goes by its own `IsConnected` flag. Both
 * hand `Connect` to the shared service instance.
 */
#include "game/services/social/connection_panels.h"

#include "game/services/social/social_services_connection.h"
#include "platform/widgets/sprite.h"

void ConnectionDependedObject::Describe(Fields& fields)
{
    fields.Add("_connected", _connected);
    fields.Add("_disconnected", _disconnected);
    fields.Add("IsConnected", IsConnected);
    fields.Action("Connect", &ConnectionDependedObject::Connect);
}

void ConnectionDependedObject::OnDestroy() { SocialServicesConnection::onConnectSuccess.Unsubscribe(this); }

void ConnectionDependedObject::UpdatePanelsActivity()
{
    // Either face may be unset, so a panel can do with just one.
    if (_connected)
        _connected->SetActive(IsConnected);
    if (_disconnected)
        _disconnected->SetActive(!IsConnected);
}

void ConnectionDependedObject::Connect()
{
    Log::Info("ConnectionDependedObject  Connect");
    SocialServicesConnection::instance().Connect();
}

void ConnectionCheckForPanelsActivity::Describe(Fields& fields)
{
    fields.Add("goActive", goActive);
    fields.Add("goDeactive", goDeactive);
    fields.Action("Connect", &ConnectionCheckForPanelsActivity::Connect);
}

void ConnectionCheckForPanelsActivity::OnStart()
{
    // The event tells only of later successes; the direct call sets the panels for the state at
    // start, connected or not.
    SocialServicesConnection::onConnectSuccess.Subscribe(this, &ConnectionCheckForPanelsActivity::UpdatePanelsActivity);
    UpdatePanelsActivity();
}

void ConnectionCheckForPanelsActivity::FillPanelsGameObject()
{
    // Once filled, later refreshes stop here; otherwise each success event would append the same
    // two entries again.
    if (goActive.size() == 2 && goDeactive)
        return;
    goActive.push_back(Object().FindChild("LeadersTop"));
    goActive.push_back(Object().FindChild("AchievementsTop"));
    goDeactive = Object().FindChild("GoogleNotConnect");
}

void ConnectionCheckForPanelsActivity::UpdatePanelsActivity()
{
    FillPanelsGameObject();
    // Asking this way makes no connection: before anything has made one the answer is false and
    // the notice shows.
    const bool connected = SocialServicesConnection::isInstanceConnected();
    goDeactive->SetActive(!connected);
    for (const Ref<SceneObject>& entry : goActive)
        entry->SetActive(connected);
}

void ConnectionCheckForPanelsActivity::Connect()
{
    Log::Info("ConnectionCheckForPanelsActivity  Connect");
    SocialServicesConnection::instance().Connect();
}

void SorvaniSpriteColor::OnStart()
{
    // Runs once, so a sprite added below this object afterwards keeps its own colour.
    for (const Ref<Sprite>& sprite : Object().GetAllInChildren<Sprite>())
        sprite->SetColor(color.WithAlpha(sprite->Alpha()));
}
