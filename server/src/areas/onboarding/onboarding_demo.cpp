#include "areas/onboarding/onboarding_area.h"

namespace quarvo::areas::onboarding {

// The demo member without a club has not confirmed a contact yet, so the demo
// shows the whole way in: confirmation, search, join request.
void seed_demo(app::DemoSeed& seed) {
  seed.db.execute("UPDATE membros SET verificado_email = 0, verificado_sms = 0 WHERE matricula = ?",
                  {std::int64_t{2024000010}});
}

}  // namespace quarvo::areas::onboarding
