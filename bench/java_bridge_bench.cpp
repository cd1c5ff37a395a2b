// The bridge's typed call against hand-written JNI: with the method id cached by hand (the fastest JNI can
// be), and looked up on every call (what code without a cache does).
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <string>

#include "bench/ratio_reporter.h"
#include "engine/android/java_environment.h"
#include "engine/android/java_object.h"
#include "engine/android/java_string.h"

namespace {

using engine::android::JavaEnvironment;
using engine::android::JavaObject;
using engine::android::LocalRef;

// The same String.indexOf call is timed by three routes: through JavaObject, through JNI with a
// stored method id, and through JNI with a fresh lookup each time. The JVM starts on the first
// call here, is handed to JavaEnvironment, and is reused afterwards; if it cannot start, the
// program aborts. Target triggers that start, so a benchmark has to create its target before it
// asks JavaEnvironment::Env() for the environment.
JNIEnv* StartJvm() {
    static JNIEnv* env = [] {
        JavaVMOption options[] = {
            {const_cast<char*>("-Djava.class.path=" ORVANE_JAVA_ENGINE_CLASSES), nullptr}};
        // One option is passed, and JNI_FALSE makes creation fail on an option the JVM does not
        // recognize.
        JavaVMInitArgs args{JNI_VERSION_1_6, 1, options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* created = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) std::abort();
        JavaEnvironment::Initialize(vm, nullptr);
        return created;
    }();
    return env;
}

JavaObject Target() {
    JNIEnv* env = StartJvm();
    // "Java" begins at index 17 of this text, so each search succeeds.
    LocalRef<jstring> text = engine::android::NewJavaString(env, "the bridge calls Java by name");
    return JavaObject::FromLocal(env, text.get());
}

void BM_BridgeCall(benchmark::State& state) {
    JavaObject target = Target();
    for (auto _ : state)
        benchmark::DoNotOptimize(target.Call<std::int32_t>("indexOf", "Java"));
}
BENCHMARK(BM_BridgeCall);

void BM_RawJniCachedId(benchmark::State& state) {
    JavaObject target = Target();
    JNIEnv* env = JavaEnvironment::Env();
    LocalRef<jclass> cls(env, env->GetObjectClass(target.get()));
    // The signature selects the overload that takes a String and returns an int; indexOf also has
    // one that takes a character code.
    jmethodID indexOf = env->GetMethodID(cls.get(), "indexOf", "(Ljava/lang/String;)I");
    for (auto _ : state) {
        // Created inside the loop because the bridge call also starts from a C string each time.
        jstring needle = env->NewStringUTF("Java");
        benchmark::DoNotOptimize(env->CallIntMethod(target.get(), indexOf, needle));
        // This loop does not return to Java between calls, so local references would pile up
        // unless released here.
        env->DeleteLocalRef(needle);
    }
}
BENCHMARK(BM_RawJniCachedId);

void BM_RawJniLookupEachCall(benchmark::State& state) {
    JavaObject target = Target();
    JNIEnv* env = JavaEnvironment::Env();
    for (auto _ : state) {
        // Class and method lookup sit inside the loop on purpose; they are the only difference
        // from the benchmark with the stored id.
        jclass cls = env->GetObjectClass(target.get());
        jmethodID indexOf = env->GetMethodID(cls, "indexOf", "(Ljava/lang/String;)I");
        jstring needle = env->NewStringUTF("Java");
        benchmark::DoNotOptimize(env->CallIntMethod(target.get(), indexOf, needle));
        env->DeleteLocalRef(needle);
        env->DeleteLocalRef(cls);
    }
}
BENCHMARK(BM_RawJniLookupEachCall);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The bridge is measured against both JNI variants, so it appears in two rows.
    reporter.PrintTimeRatios(
        {{"BM_BridgeCall", "BM_RawJniCachedId"}, {"BM_BridgeCall", "BM_RawJniLookupEachCall"}});
    benchmark::Shutdown();
    return 0;
}
