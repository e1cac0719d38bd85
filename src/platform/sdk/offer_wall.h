#pragma once

#include "platform/scene/event.h"
#include "platform/scene/world.h"

#include <map>
#include <string>

/// Stands in for an offer wall. It contacts nobody and answers in a later frame: its one placement's content is a
/// placard whose offer pays 10 "Gems" when it is accepted, and it keeps a balance per currency for the run.
class OfferWall final : public System {
public:
    static OfferWall& Instance() { return World::Use<OfferWall>(); }

    bool IsConnected() const { return connected; }
    void SetUserConsent(const std::string& consent) { userConsent = consent; }
    void SubjectToGdpr(bool subject) { gdprSubject = subject; }
    void Connect(const std::string& key);
    void SetUserId(const std::string& id) { userId = id; }
    /// Answered by `onCurrencyBalance` for each currency, or `onCurrencyBalanceFailure`.
    void GetCurrencyBalance() { balanceDue = true; }
    /// Answered by `onRequestSuccess` or `onRequestFailure`, then `onContentReady` when there is content.
    void RequestContent(const std::string& placement);
    bool IsContentAvailable(const std::string& placement) const;
    bool IsContentReady(const std::string& placement) const { return IsContentAvailable(placement); }
    /// Raises `onContentShow`, and `onContentDismiss` when the player leaves it.
    void ShowContent(const std::string& placement);
    void CompleteActionRequest(int request) { ++completedRequests; }

    void OnPhase(Phase phase) override;

    Event<> onConnectSuccess;
    Event<const std::string&> onConnectFailure; ///< Why.
    Event<const std::string&, int> onCurrencyBalance; ///< A currency's name and its balance.
    Event<const std::string&> onCurrencyBalanceFailure;
    Event<const std::string&, int> onEarnedCurrency; ///< A currency's name, and the amount.
    Event<const std::string&> onRequestSuccess;
    Event<const std::string&, const std::string&> onRequestFailure; ///< The placement, and why.
    Event<const std::string&> onContentReady, onContentShow, onContentDismiss;
    Event<int, const std::string&> onPurchaseRequest; ///< The request, and a product.
    Event<int, const std::string&, int> onRewardRequest; ///< The request, an item and its quantity.

    // For tests.
    bool hasContent = true, connectFails = false;
    std::string userId, userConsent;
    bool gdprSubject = false;
    int completedRequests = 0;
    std::map<std::string, int> balances;

private:
    bool connected = false, connectDue = false, balanceDue = false;
    std::string requested; ///< The placement whose answer is due.
    std::map<std::string, bool> contents;
};
