#pragma once

#include <string>
#include <vector>

/// Stands in for an advert network that pays for installations. It only keeps a list of what it was told.
class InstallRewards {
public:
    struct Report {
        std::string action, campaignId, deepLink;
    };

    static InstallRewards& Instance()
    {
        static InstallRewards instance;
        return instance;
    }

    void Register(const std::string& siteId, const std::string& siteKey, bool testMode)
    {
        registered = siteId.size() == 5 && siteKey.size() == 32;
    }

    /// False unless the application was registered with a well-formed id and key.
    bool ReportAction(Report report)
    {
        if (registered)
            reports.push_back(std::move(report));
        return registered;
    }

    std::vector<Report> reports;

private:
    bool registered = false;
};
