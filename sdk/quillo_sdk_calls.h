// The second publisher SDK's calls, one row each, in the form sdk_call_table.h describes; the facade
// QuilloSDK, QuilloSDKImp and QuilloSupportAndroid each include this table once, with their own
// ORVANE_SDK_ROW, to declare and define their methods. Included more than once on purpose: no include guard.
#include "sdk/sdk_call_table.h"

// clang-format off
// Registers the listener's scene object as the receiver of the SDK's answers. An absent listener or a
// missing activity is logged and registers nothing.
ORVANE_SDK_ROW(FORWARD, void, setListener, (QuilloSDKListener* listener), (listener))
ORVANE_SDK_ROW(CALL, void, init, (), (), "init")
ORVANE_SDK_ROW(CALL, void, login, (), (), "login")
ORVANE_SDK_ROW(CALL, void, pay,
    (const std::string& serverId, const std::string& roleId, const std::string& serverName,
     const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
     const std::string& remainder, const std::string& product_id, const std::string& cp_api),
    (serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder, product_id, cp_api), "pay")
ORVANE_SDK_ROW(CALL, void, logout, (), (), "logOut")
ORVANE_SDK_ROW(CALL, void, showBallMenu, (), (), "showBallMenu")
ORVANE_SDK_ROW(CALL, void, hideBallMenu, (), (), "hideBallMenu")
ORVANE_SDK_ROW(CALL, void, createRole,
    (const std::string& serverId, const std::string& roleId, const std::string& serverName,
     const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
     const std::string& remainder),
    (serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder), "createRole")
ORVANE_SDK_ROW(CALL, void, upgradeRole,
    (const std::string& serverId, const std::string& roleId, const std::string& serverName,
     const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
     const std::string& remainder),
    (serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder), "upgradeRole")
ORVANE_SDK_ROW(CALL, void, loginRole,
    (const std::string& serverId, const std::string& roleId, const std::string& serverName,
     const std::string& roleName, const std::string& roleLevel, const std::string& vipLevel,
     const std::string& remainder),
    (serverId, roleId, serverName, roleName, roleLevel, vipLevel, remainder), "loginRole")
ORVANE_SDK_ROW(CALL, std::string, getThirdAccount, (), (), "getThirdAccount")
ORVANE_SDK_ROW(CALL, void, loginGuest, (), (), "loginGuest")
// The bridge sends the event name last.
ORVANE_SDK_ROW(FORWARD, void, trackEvent,
    (const std::string& event_name, const std::string& role_id, const std::string& server_id),
    (event_name, role_id, server_id))
ORVANE_SDK_ROW(CALL, void, loadSkuDetail, (const std::string& product_ids), (product_ids), "loadSkuDetail")
ORVANE_SDK_ROW(CALL, void, OpenCustomer, (), (), "openCustomer")
ORVANE_SDK_ROW(CALL, void, GetFireBaseToken, (), (), "getFireBaseToken")
ORVANE_SDK_ROW(CALL, void, PopBindAccount, (), (), "popBindAccount")
ORVANE_SDK_ROW(CALL, void, sampleHead,
    (std::int32_t type, std::int32_t width, std::int32_t height),
    (type, width, height), "sampleHead")
ORVANE_SDK_ROW(CALL, void, initAF, (), (), "initAF")
ORVANE_SDK_ROW(CALL, void, trackOrvaneAFEvent,
    (const std::string& name, const std::string& values),
    (name, values), "trackOrvaneAFEvent")
// clang-format on

#undef ORVANE_SDK_ROW
