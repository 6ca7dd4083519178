#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/services/DelayedCalls.hpp"
#include "platform/services/AdService.hpp"
#include "platform/core/Describe.hpp"

namespace platform {

class Engine;
class Object;
class Image;

// Permission to launch the store's rating dialog once, handed out by a successful request.
struct ReviewTicket {
    uint64_t id = 0;
};

// A call to the review service that completes later, on the main thread; poll done().
struct ReviewOperation {
    // True once the call has completed, with a ticket or an error.
    bool done = false;
    // 0 on success, otherwise why the call failed.
    int error = 0;
    // The ticket a successful request returned.
    ReviewTicket ticket;
};

// Error codes the offline review stand-in reports.
namespace reviewerror {
inline constexpr int unavailable = -1;
inline constexpr int invalidTicket = -2;
inline constexpr int dialogOpen = -3;
}  // namespace reviewerror

// The client of the store's in-app review service.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    // Asks for a review flow; completes with a ticket or an error.
    virtual std::shared_ptr<const ReviewOperation> requestReviewFlow() = 0;
    // Shows the rating dialog for the ticket; completes when the dialog has gone, or with an error.
    virtual std::shared_ptr<const ReviewOperation> launchReviewFlow(const ReviewTicket& ticket) = 0;
};

// Creates a client of the running program's review service (the offline stand-in here).
std::unique_ptr<ReviewClient> createReviewClient();

// An offline stand-in for the store's review service: requests complete after a short delay (or
// fail at a set rate) and a launch shows a five-star rating dialog over everything.
class OfflineReviewService {
public:
    // Name of the layer object the service's screens live on.
    static constexpr const char* kHostName = "ReviewService";

    OfflineReviewService(Engine& engine, Object& layer, OfflineReviewBehaviour behaviour);

    // The behaviour knobs; changes apply from the next request.
    OfflineReviewBehaviour& behaviour() { return behaviour_; }
    // Starts a request for a review flow.
    std::shared_ptr<const ReviewOperation> request();
    // Launches the rating dialog with a ticket from a request; each ticket works once.
    std::shared_ptr<const ReviewOperation> launch(const ReviewTicket& ticket);
    // Advances the service's own clock by dt real seconds and completes what is due.
    void tick(float dt);
    // True while the rating dialog is on screen.
    bool dialogShown() const;
    // Real seconds until the service needs its next tick (its next completion).
    double secondsToNextWake() const { return calls_.secondsToNext(); }
    // The back key: answers "not now" to a rating dialog on screen; true when there was one.
    bool back();
    // The player's answer: stars 1 to 5, or 0 for "not now". Closes the dialog.
    void answer(int stars);
    // Lists what the service is doing, for the inspector and the driver.
    void describe(Describer& d);

private:
    void after(double seconds, std::function<void()> run);
    void buildDialog(Object& layer);
    void closeDialog();

    Engine& engine_;
    OfflineReviewBehaviour behaviour_;
    std::mt19937_64 random_;
    DelayedCalls calls_;
    uint64_t nextTicket_ = 0;
    std::set<uint64_t> tickets_;
    std::shared_ptr<ReviewOperation> launch_;
    bool answered_ = false;
    Object* dialog_ = nullptr;
    std::vector<Image*> stars_;
};

// The review stand-in of the running program, made on first use and kept across scenes.
OfflineReviewService& offlineReviews();

}  // namespace platform
