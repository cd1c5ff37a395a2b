#include "sdk/quillo_support_android.h"

namespace orvanesdk {

QuilloSupportAndroid& QuilloSupportAndroid::getInstance() {
    if (instance == nullptr) instance = new QuilloSupportAndroid();
    return *instance;
}

void QuilloSupportAndroid::setListener(QuilloSDKListener* listener) {
    RegisterListener(listener);
}

void QuilloSupportAndroid::init() {
    Call("init");
}

void QuilloSupportAndroid::login() {
    Call("login");
}

void QuilloSupportAndroid::pay(const std::string& serverId, const std::string& roleId,
                               const std::string& serverName, const std::string& roleName,
                               const std::string& roleLevel, const std::string& vipLevel,
                               const std::string& remainder, const std::string& product_id,
                               const std::string& cp_api) {
    Call("pay", serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder, product_id, cp_api);
}

void QuilloSupportAndroid::logout() {
    Call("logOut");
}

void QuilloSupportAndroid::showBallMenu() {
    Call("showBallMenu");
}

void QuilloSupportAndroid::hideBallMenu() {
    Call("hideBallMenu");
}

void QuilloSupportAndroid::createRole(const std::string& serverId, const std::string& roleId,
                                      const std::string& serverName, const std::string& roleName,
                                      const std::string& roleLevel, const std::string& vipLevel,
                                      const std::string& remainder) {
    Call("createRole", serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder);
}

void QuilloSupportAndroid::upgradeRole(const std::string& serverId, const std::string& roleId,
                                       const std::string& serverName, const std::string& roleName,
                                       const std::string& roleLevel, const std::string& vipLevel,
                                       const std::string& remainder) {
    Call("upgradeRole", serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder);
}

void QuilloSupportAndroid::loginRole(const std::string& serverId, const std::string& roleId,
                                     const std::string& serverName, const std::string& roleName,
                                     const std::string& roleLevel, const std::string& vipLevel,
                                     const std::string& remainder) {
    Call("loginRole", serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder);
}

std::string QuilloSupportAndroid::getThirdAccount() {
    return Call<std::string>("getThirdAccount");
}

void QuilloSupportAndroid::loginGuest() {
    Call("loginGuest");
}

void QuilloSupportAndroid::trackEvent(const std::string& event_name, const std::string& role_id,
                                      const std::string& server_id) {
    // This SDK takes the event name last.
    Call("trackEvent", role_id, server_id, event_name);
}

void QuilloSupportAndroid::loadSkuDetail(const std::string& product_ids) {
    Call("loadSkuDetail", product_ids);
}

void QuilloSupportAndroid::OpenCustomer() {
    Call("openCustomer");
}

void QuilloSupportAndroid::GetFireBaseToken() {
    Call("getFireBaseToken");
}

void QuilloSupportAndroid::PopBindAccount() {
    Call("popBindAccount");
}

void QuilloSupportAndroid::sampleHead(std::int32_t type, std::int32_t width, std::int32_t height) {
    Call("sampleHead", type, width, height);
}

void QuilloSupportAndroid::initAF() {
    Call("initAF");
}

void QuilloSupportAndroid::trackOrvaneAFEvent(const std::string& name, const std::string& values) {
    Call("trackOrvaneAFEvent", name, values);
}
}  // namespace orvanesdk
