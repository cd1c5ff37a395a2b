#include "sdk/quillo_sdk_imp.h"

#include "sdk/quillo_support_android.h"

namespace orvanesdk {

QuilloSDKImp& QuilloSDKImp::getInstance() {
    if (_instance == nullptr) _instance = new QuilloSDKImp();
    return *_instance;
}

void QuilloSDKImp::setListener(QuilloSDKListener* listener) {
    QuilloSupportAndroid::getInstance().setListener(listener);
}

void QuilloSDKImp::init() {
    QuilloSupportAndroid::getInstance().init();
}

void QuilloSDKImp::login() {
    QuilloSupportAndroid::getInstance().login();
}

void QuilloSDKImp::pay(const std::string& serverId, const std::string& roleId, const std::string& serverName,
                       const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
                       const std::string& remainder, const std::string& product_id,
                       const std::string& cp_api) {
    QuilloSupportAndroid::getInstance().pay(serverId, roleId, serverName, roleName, roleLevel, vipLevel,
                                            remainder, product_id, cp_api);
}

void QuilloSDKImp::logout() {
    QuilloSupportAndroid::getInstance().logout();
}

void QuilloSDKImp::showBallMenu() {
    QuilloSupportAndroid::getInstance().showBallMenu();
}

void QuilloSDKImp::hideBallMenu() {
    QuilloSupportAndroid::getInstance().hideBallMenu();
}

void QuilloSDKImp::createRole(const std::string& serverId, const std::string& roleId,
                              const std::string& serverName, const std::string& roleName,
                              const std::string& roleLevel, const std::string& vipLevel,
                              const std::string& remainder) {
    QuilloSupportAndroid::getInstance().createRole(serverId, roleId, serverName, roleName, roleLevel,
                                                   vipLevel, remainder);
}

void QuilloSDKImp::upgradeRole(const std::string& serverId, const std::string& roleId,
                               const std::string& serverName, const std::string& roleName,
                               const std::string& roleLevel, const std::string& vipLevel,
                               const std::string& remainder) {
    QuilloSupportAndroid::getInstance().upgradeRole(serverId, roleId, serverName, roleName, roleLevel,
                                                    vipLevel, remainder);
}

void QuilloSDKImp::loginRole(const std::string& serverId, const std::string& roleId,
                             const std::string& serverName, const std::string& roleName,
                             const std::string& roleLevel, const std::string& vipLevel,
                             const std::string& remainder) {
    QuilloSupportAndroid::getInstance().loginRole(serverId, roleId, serverName, roleName, roleLevel, vipLevel,
                                                  remainder);
}

std::string QuilloSDKImp::getThirdAccount() {
    return QuilloSupportAndroid::getInstance().getThirdAccount();
}

void QuilloSDKImp::loginGuest() {
    QuilloSupportAndroid::getInstance().loginGuest();
}

void QuilloSDKImp::trackEvent(const std::string& event_name, const std::string& role_id,
                              const std::string& server_id) {
    QuilloSupportAndroid::getInstance().trackEvent(event_name, role_id, server_id);
}

void QuilloSDKImp::loadSkuDetail(const std::string& product_ids) {
    QuilloSupportAndroid::getInstance().loadSkuDetail(product_ids);
}

void QuilloSDKImp::OpenCustomer() {
    QuilloSupportAndroid::getInstance().OpenCustomer();
}

void QuilloSDKImp::GetFireBaseToken() {
    QuilloSupportAndroid::getInstance().GetFireBaseToken();
}

void QuilloSDKImp::PopBindAccount() {
    QuilloSupportAndroid::getInstance().PopBindAccount();
}

void QuilloSDKImp::sampleHead(std::int32_t type, std::int32_t width, std::int32_t height) {
    QuilloSupportAndroid::getInstance().sampleHead(type, width, height);
}

void QuilloSDKImp::initAF() {
    QuilloSupportAndroid::getInstance().initAF();
}

void QuilloSDKImp::trackOrvaneAFEvent(const std::string& name, const std::string& values) {
    QuilloSupportAndroid::getInstance().trackOrvaneAFEvent(name, values);
}

void QuilloSDKImp::setSuitablAge(std::int32_t /*age*/) {}

void QuilloSDKImp::realName() {}
}  // namespace orvanesdk
