#pragma once

// How the SDK call tables (orvane_sdk_calls.h, quillo_sdk_calls.h) become the methods of an SDK's three
// layers: the facade the game calls, the implementation layer behind it, and the Android bridge that calls
// the activity's Java methods. A table is a list of rows
//
//     ORVANE_SDK_ROW(kind, result, name, (parameters), (arguments), "javaMethod")
//
// and a layer defines ORVANE_SDK_ROW to pick what its rows become, then includes the table, which takes the
// definition back at its end. A row's kind says which layers have it as a plain forwarding call:
//
//     CALL         every layer: facade -> implementation -> bridge -> the Java method, same arguments
//     BRIDGE_CALL  the implementation layer and the bridge; the facade writes its own method, if it has one,
//                  because it takes other arguments
//     FORWARD      the facade and the implementation layer; the bridge writes its own Java call, because it
//                  passes the arguments in another form or order (a FORWARD row has no Java method)
//
// So a new SDK call is one row in its table.

// Keeps a row in a layer or leaves it out, by kind.
#define ORVANE_SDK_IN_FACADE_CALL(apply, ...) apply(__VA_ARGS__)
#define ORVANE_SDK_IN_FACADE_BRIDGE_CALL(apply, ...)
#define ORVANE_SDK_IN_FACADE_FORWARD(apply, ...) apply(__VA_ARGS__)
#define ORVANE_SDK_IN_BRIDGE_CALL(apply, ...) apply(__VA_ARGS__)
#define ORVANE_SDK_IN_BRIDGE_BRIDGE_CALL(apply, ...) apply(__VA_ARGS__)
#define ORVANE_SDK_IN_BRIDGE_FORWARD(apply, ...)

// A member declaration.
#define ORVANE_SDK_DECLARE(result, name, parameters, ...) result name parameters;

// A member definition that hands the call on to the next layer's single instance.
#define ORVANE_SDK_HAND_ON(Layer, Next, result, name, parameters, arguments, ...) \
    result Layer::name parameters {                                               \
        return Next::getInstance().name arguments;                                \
    }

// A member definition that calls the activity's Java method with the call's arguments.
#define ORVANE_SDK_CALL_JAVA(Layer, result, name, parameters, arguments, method) \
    result Layer::name parameters {                                              \
        return Call<result>(method ORVANE_SDK_AFTER_METHOD arguments);           \
    }
#define ORVANE_SDK_AFTER_METHOD(...) __VA_OPT__(, ) __VA_ARGS__
