#pragma once

#include <cstdint>
#include <string>

#include "sdk/quillo_sdk_listener.h"

namespace orvanesdk {

// The Android implementation of QuilloSDK, handing each operation to the Android bridge.
class QuilloSDKImp {
  public:
    static QuilloSDKImp& getInstance();

    void setListener(QuilloSDKListener* listener);

    void init();
    void login();
    void pay(const std::string& serverId, const std::string& roleId, const std::string& serverName,
             const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
             const std::string& remainder, const std::string& product_id, const std::string& cp_api);
    void logout();
    void showBallMenu();
    void hideBallMenu();
    void createRole(const std::string& serverId, const std::string& roleId, const std::string& serverName,
                    const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
                    const std::string& remainder);
    void upgradeRole(const std::string& serverId, const std::string& roleId, const std::string& serverName,
                     const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
                     const std::string& remainder);
    void loginRole(const std::string& serverId, const std::string& roleId, const std::string& serverName,
                   const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
                   const std::string& remainder);
    std::string getThirdAccount();
    void loginGuest();
    void trackEvent(const std::string& event_name, const std::string& role_id, const std::string& server_id);
    void loadSkuDetail(const std::string& product_ids);
    void OpenCustomer();
    void GetFireBaseToken();
    void PopBindAccount();
    void sampleHead(std::int32_t type, std::int32_t width, std::int32_t height);
    void initAF();
    void trackOrvaneAFEvent(const std::string& name, const std::string& values);
    void setSuitablAge(std::int32_t age);
    void realName();

  private:
    QuilloSDKImp() = default;

    static inline QuilloSDKImp* _instance = nullptr;
};

}  // namespace orvanesdk
