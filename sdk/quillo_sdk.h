#pragma once

#include <cstdint>
#include <string>

#include "sdk/quillo_sdk_listener.h"

namespace orvanesdk {

// What the game calls to reach the second publisher's SDK: guest and account login, payment, role reports,
// the floating menu ball, customer service and event tracking. Answers come back to the listener registered
// with setListener. Main thread only.
class QuilloSDK {
  public:
    static QuilloSDK& getInstance();

    // Registers the listener's scene object as the receiver of the SDK's answers. An absent listener or a
    // missing activity is logged and registers nothing.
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
    void DeleteAccount();
    void PopBindAccount();
    void sampleHead(std::int32_t type, std::int32_t width, std::int32_t height);
    void initAF();
    void trackOrvaneAFEvent(const std::string& name, const std::string& values);

  private:
    QuilloSDK() = default;

    static inline QuilloSDK* _instance = nullptr;
};

}  // namespace orvanesdk
