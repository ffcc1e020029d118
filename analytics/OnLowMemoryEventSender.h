#pragma once
// Sends "low_memory" once per lifetime, at the first low-memory warning of the system.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quillfen {

class OnLowMemoryEventSender : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnLowMemory();

    bool hasLowMemoryWarning() const { return m_hasLowMemoryWarning; }
    // Whole gigabytes of a memory size in megabytes, halves to the even neighbour.
    static std::string MemoryGigabytesText(int megabytes);

private:
    bool m_hasLowMemoryWarning = false;
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Quillfen
