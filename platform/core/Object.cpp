/*
 * Hands out instance and subscription ids from atomic counters that start at 1, and clears an
 * object's life token on destruction so handles read empty.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Event.h"

namespace Engine {

static std::atomic<uint64_t> g_nextInstanceId{1};
static std::atomic<uint64_t> g_nextSubscriptionId{1};

Object::Object() : _life(std::make_shared<LifeToken>()), _instanceId(g_nextInstanceId++) {}
Object::~Object() { _life->alive = false; }

SubscriptionId Detail::NextSubscriptionId() { return g_nextSubscriptionId++; }

}  // namespace Engine
