#pragma once

#include <memory>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/services/ReviewService.hpp"
#include "platform/core/Routine.hpp"

namespace flow {

// The wrapper around the store's in-app review service: asks once per installation for the
// rating dialog. It lives across scenes so a request started on the boot screen can finish.
// Its class and member names are the game's own and stay as they are.
class appreview : public platform::Component {
public:
    BINGO_COMPONENT(appreview)

    // The registered single instance, or nullptr (always empty once "review" is stored).
    static appreview* instant;

    // The review request: waits a second, asks for a review flow and launches it.
    platform::Routine review();
    // Starts the review request on this object, for controls wired to it.
    void showReview();

    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    std::unique_ptr<platform::ReviewClient> client_;
    std::optional<platform::ReviewTicket> ticket_;
};

}  // namespace flow
