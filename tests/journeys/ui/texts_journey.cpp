/*
 * Serves a changed text file under a new name and checks that the game takes it up. The fixture
 * reads the server's files over a plain socket, first the configuration and then the text file it
 * names. The test edits that text, points the configuration at the copy and starts the game twice.
 */
#include "support/journey.h"
#include "support/raw_socket.h"

#include <algorithm>

namespace {

class TextsJourney : public Journey {
protected:
    /// The body of a file that the server serves.
    std::string Fetch(const std::string& path)
    {
        // The port is what follows the last colon: "host:8080" gives 8080.
        const std::string address = server.Address();
        const RawSocket socket = RawSocket::Connect(std::stoi(address.substr(address.rfind(':') + 1)));
        socket.Send("GET /" + path + " HTTP/1.0\r\nHost: " + address + "\r\n\r\n");
        const std::string answer = socket.Receive();
        EXPECT_NE(answer.find(" 200 "), std::string::npos) << answer.substr(0, 200);
        return answer.substr(answer.find("\r\n\r\n") + 4);
    }

    /// The name of the text file that the configuration points at.
    std::string ServedTextFile()
    {
        const std::string configuration = Fetch("config_1.0.0.xml");
        const std::size_t start = configuration.find("Localization_");
        // The added 4 keeps the ending: in "Localization_ab.txt" the ".txt" starts at 15, so 19
        // characters are taken.
        return configuration.substr(start, configuration.find(".txt", start) + 4 - start);
    }
};

TEST_F(TextsJourney, AChangedTextFileUnderANewNameIsFetchedOnceAndShownFromTheNextStart)
{
    std::string texts = Fetch(ServedTextFile());
    const std::string shop = R"(key="Garage_Shop" en="Shop")";
    // Stops the test here if the entry is missing, as replacing at npos would throw.
    ASSERT_NE(texts.find(shop), std::string::npos);
    texts.replace(texts.find(shop), shop.size(), R"(key="Garage_Shop" en="Market")");
    std::ranges::replace(texts, '\n', ' ');

    Player ann = LaunchIntoGarage();
    ann.Do("run 1");
    EXPECT_EQ(ann.Do("text Main/Shop/Label"), "Shop");
    ann.Quit();

    const std::string renamed = "Localization_0123456789ab.txt";
    server.Command("answer " + renamed + " " + texts);
    server.Command("config LocalizationPath http://" + server.Address() + "/" + renamed);
    // The second start shows that the kept copy is used, as the request count must still be 1.
    for (int start = 0; start < 2; ++start) {
        Player again = Launch();
        again.Do("wait scene GaragePlayer\n run 1");
        EXPECT_EQ(again.Do("text Main/Shop/Label"), "Market") << "start " << start;
        again.Do("shot /tmp/texts_garage.png");
        again.Quit();
        EXPECT_EQ(server.Command("requests " + renamed), "1") << "downloaded once, then kept";
    }
}

} // namespace
