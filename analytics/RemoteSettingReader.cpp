/*
 * Waits for Firebase to initialize and then runs the derived reader's Apply a single time. Start
 * either goes ahead at once or subscribes to the initialization pass, and both paths meet in
 * OnFirebaseInitialized.
 */
#include "analytics/RemoteSettingReader.h"

#include "analytics/FirebaseManager.h"
#include "foundation/ClassName.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace Quillfen {

void RemoteSettingReader::Start() {
    FirebaseManager* firebase = FirebaseManager::Instance.Get();
    if (!firebase) {
        Log::Warning("[" + Utils::ClassNameOf(*this) + "] no FirebaseManager: remote settings are not read");
        return;
    }
    if (firebase->IsInitialized()) return OnFirebaseInitialized();
    _passSubscription = firebase->OnInitializationPass.Subscribe(*this, [this] { OnFirebaseInitialized(); });
}

void RemoteSettingReader::OnDestroy() {
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get()) firebase->OnInitializationPass.Unsubscribe(_passSubscription);
    _passSubscription = 0;
}

void RemoteSettingReader::OnFirebaseInitialized() {
    // Reached from Start directly, the id is still 0; reached through the event, this ends the
    // subscription so that later passes are not heard.
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get()) firebase->OnInitializationPass.Unsubscribe(_passSubscription);
    _passSubscription = 0;
    if (_applied) return;
    // Set before the call, so Apply cannot run a second time even if it leads back here.
    _applied = true;
    Apply();
}

std::string RemoteSettingReader::RemoteValue(const std::string& key) {
    FirebaseManager* firebase = FirebaseManager::Instance.Get();
    // An empty result makes ReadRemoteObject fail with "the value is empty", which leads the
    // readers to their defaults.
    return firebase ? firebase->GetValue(key) : std::string();
}

void RemoteSettingReader::WarnCleanedValue(const std::string& subject, const char* name, int read, int used) {
    Log::Warning(subject + " key '" + name + "' is " + std::to_string(read) + "; " + std::to_string(used) + " is used");
}

}  // namespace Quillfen
