/*
 * Turns a lost connection into one Firebase event without parameters; the send is skipped when
 * there is no FirebaseManager instance.
 */
#include "analytics/NetworkDisconnectionEventSender.h"

#include "analytics/FirebaseManager.h"
#include "foundation/ClassName.h"
#include "platform/core/Log.h"

namespace Quillfen {

void NetworkDisconnectionEventSender::OnConnectionLost() {
    if (FirebaseManager::Instance) FirebaseManager::Instance->LogEvent("no_internet_connection");
    Engine::Log::Info("[" + Utils::ClassNameOf(*this) + "] Event sent: 'no_internet_connection'");
}

}  // namespace Quillfen
