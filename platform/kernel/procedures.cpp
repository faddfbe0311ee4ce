// Procedure tokens. A registered procedure keeps one plain token for the whole run, so that the
// same procedure always compares equal as a FARPROC; each MakeProcInstance hands out a fresh
// instance token on top of it. The two kinds live in separate ranges and instance tokens are
// never reused, so a freed instance cannot come back to life as another one.
#include "kernel/procedures.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr DWORD first_plain_token = 0x00010000;
constexpr DWORD first_instance_token = 0x80000000;

struct Registry {
    std::mutex mutex;
    std::vector<kernel::Procedure> plain;  // plain token first_plain_token + i names plain[i]
    std::unordered_map<kernel::Procedure, DWORD> token_of;
    std::unordered_map<DWORD, kernel::Procedure> instances;
    DWORD next_instance = first_instance_token;
};

// The robot registers procedures from its own thread, so every access takes the lock.
Registry& registry() {
    static Registry instance;
    return instance;
}

kernel::Procedure resolve_locked(Registry& r, DWORD token) {
    if (token >= first_instance_token) {
        auto found = r.instances.find(token);
        return found == r.instances.end() ? nullptr : found->second;
    }
    if (token >= first_plain_token && token - first_plain_token < r.plain.size())
        return r.plain[token - first_plain_token];
    return nullptr;
}

}  // namespace

DWORD win16::register_procedure(void (*procedure)()) {
    if (!procedure) return 0;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto [entry, added] = r.token_of.try_emplace(procedure, 0);
    if (added) {
        entry->second = first_plain_token + DWORD(r.plain.size());
        r.plain.push_back(procedure);
    }
    return entry->second;
}

kernel::Procedure kernel::procedure_address(DWORD token) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return resolve_locked(r, token);
}

int kernel::live_procedure_instances() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return int(r.instances.size());
}

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    kernel::Procedure address = resolve_locked(r, procedure.token);
    if (!address || r.next_instance == 0) return FARPROC();  // 0: the instance range is spent
    DWORD token = r.next_instance++;
    r.instances.emplace(token, address);
    return FARPROC(LONG(token));
}

void FreeProcInstance(FARPROC procedure) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.instances.erase(procedure.token);
}
