#include "sdk/quillo_sdk.h"

#include "sdk/quillo_sdk_imp.h"

namespace orvanesdk {

QuilloSDK& QuilloSDK::getInstance() {
    if (_instance == nullptr) _instance = new QuilloSDK();
    return *_instance;
}

void QuilloSDK::setListener(QuilloSDKListener* listener) {
    QuilloSDKImp::getInstance().setListener(listener);
}

void QuilloSDK::init() {
    QuilloSDKImp::getInstance().init();
}

void QuilloSDK::login() {
    QuilloSDKImp::getInstance().login();
}

void QuilloSDK::pay(const std::string& serverId, const std::string& roleId, const std::string& serverName,
                    const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
                    const std::string& remainder, const std::string& product_id, const std::string& cp_api) {
    QuilloSDKImp::getInstance().pay(serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder,
                                    product_id, cp_api);
}

void QuilloSDK::logout() {
    QuilloSDKImp::getInstance().logout();
}

void QuilloSDK::showBallMenu() {
    QuilloSDKImp::getInstance().showBallMenu();
}

void QuilloSDK::hideBallMenu() {
    QuilloSDKImp::getInstance().hideBallMenu();
}

void QuilloSDK::createRole(const std::string& serverId, const std::string& roleId,
                           const std::string& serverName, const std::string& roleName,
                           const std::string& roleLevel, const std::string& vipLevel,
                           const std::string& remainder) {
    QuilloSDKImp::getInstance().createRole(serverId, roleId, serverName, roleName, roleLevel, vipLevel,
                                           remainder);
}

void QuilloSDK::upgradeRole(const std::string& serverId, const std::string& roleId,
                            const std::string& serverName, const std::string& roleName,
                            const std::string& roleLevel, const std::string& vipLevel,
                            const std::string& remainder) {
    QuilloSDKImp::getInstance().upgradeRole(serverId, roleId, serverName, roleName, roleLevel, vipLevel,
                                            remainder);
}

void QuilloSDK::loginRole(const std::string& serverId, const std::string& roleId,
                          const std::string& serverName, const std::string& roleName,
                          const std::string& roleLevel, const std::string& vipLevel,
                          const std::string& remainder) {
    QuilloSDKImp::getInstance().loginRole(serverId, roleId, serverName, roleName, roleLevel, vipLevel,
                                          remainder);
}

std::string QuilloSDK::getThirdAccount() {
    return QuilloSDKImp::getInstance().getThirdAccount();
}

void QuilloSDK::loginGuest() {
    QuilloSDKImp::getInstance().loginGuest();
}

void QuilloSDK::trackEvent(const std::string& event_name, const std::string& role_id,
                           const std::string& server_id) {
    QuilloSDKImp::getInstance().trackEvent(event_name, role_id, server_id);
}

void QuilloSDK::loadSkuDetail(const std::string& product_ids) {
    QuilloSDKImp::getInstance().loadSkuDetail(product_ids);
}

void QuilloSDK::OpenCustomer() {
    QuilloSDKImp::getInstance().OpenCustomer();
}

void QuilloSDK::GetFireBaseToken() {
    QuilloSDKImp::getInstance().GetFireBaseToken();
}

void QuilloSDK::DeleteAccount() {}

void QuilloSDK::PopBindAccount() {
    QuilloSDKImp::getInstance().PopBindAccount();
}

void QuilloSDK::sampleHead(std::int32_t type, std::int32_t width, std::int32_t height) {
    QuilloSDKImp::getInstance().sampleHead(type, width, height);
}

void QuilloSDK::initAF() {
    QuilloSDKImp::getInstance().initAF();
}

void QuilloSDK::trackOrvaneAFEvent(const std::string& name, const std::string& values) {
    QuilloSDKImp::getInstance().trackOrvaneAFEvent(name, values);
}
}  // namespace orvanesdk
