/*
 * Runs file requests from sending to result against real files and a zip package in a temporary
 * folder. Each address goes through one request, whose error text and bytes are then compared; an
 * empty error stands for success. The remaining tests cover a package that cannot be parsed and
 * the rule that results exist only after the request is done.
 */
#include "engine/assets/packaged_file_request.h"

#include <gtest/gtest.h>

#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using orvane::testing::Bytes;
using orvane::testing::TempFolder;

struct Outcome {
    std::string error;
    std::vector<uint8_t> data;
};

// Wait must come before the results are read, because error() throws while the request is not
// done. The braces evaluate left to right, so the error is read before the data is taken.
Outcome Fetch(const std::string& address) {
    PackagedFileRequest request(address);
    request.Send();
    request.Wait();
    return {request.error(), request.TakeData()};
}

TEST(PackagedFileRequestTest, ReadsEveryAddressForm) {
    TempFolder dir;
    // The folder and the package hold the same resource name with different text, so the bytes
    // show which of the two was read.
    std::string plain = dir.Write("streaming/res/launcher.assets", Bytes("plain bytes"));
    ZipWriter package;
    package.Add("assets/res/launcher.assets", Bytes("packaged bytes"));
    package.Add("assets/深/名.txt", Bytes("deep"));
    package.Write(dir / "app.zip");
    std::string jar = "jar:file://" + (dir / "app.zip") + "!/";

    struct Case {
        std::string address;
        std::string error;
        std::string data;
    } cases[] = {
        {plain, "", "plain bytes"},
        {"file://" + plain, "", "plain bytes"},
        {jar + "assets/res/launcher.assets", "", "packaged bytes"},
        {jar + "assets/深/名.txt", "", "deep"},
        {dir / "streaming/res/missing.assets", PackagedFileRequest::kNotFound, ""},
        {"file://" + (dir / "missing"), PackagedFileRequest::kNotFound, ""},
        {jar + "assets/res/missing.assets", PackagedFileRequest::kNotFound, ""},
        {"jar:file://" + (dir / "nopackage.zip") + "!/assets/x", PackagedFileRequest::kNotFound, ""},
        {"jar:file://" + (dir / "app.zip"), PackagedFileRequest::kMalformedAddress, ""},
        {"jar:file://" + (dir / "app.zip") + "!/", PackagedFileRequest::kMalformedAddress, ""},
        {"http://example.invalid/a", PackagedFileRequest::kMalformedAddress, ""},
        {dir / "streaming", PackagedFileRequest::kNotFound, ""},  // a folder is not a file
    };
    for (const Case& c : cases) {
        Outcome got = Fetch(c.address);
        EXPECT_EQ(got.error, c.error) << c.address;
        EXPECT_EQ(std::string(got.data.begin(), got.data.end()), c.data) << c.address;
    }
}

TEST(PackagedFileRequestTest, ACorruptPackageIsAReadError) {
    TempFolder dir;
    // The file exists and begins with a zip entry signature, so the failure comes from its content
    // and must not be reported as not found.
    dir.Write("app.zip", Bytes("PK\x03\x04 this is no archive"));
    Outcome got = Fetch("jar:file://" + (dir / "app.zip") + "!/assets/x");
    EXPECT_TRUE(got.error.starts_with("Cannot read package: ")) << got.error;
}

TEST(PackagedFileRequestTest, ResultsAreOnlyThereOnceDone) {
    PackagedFileRequest request("/nonexistent/file");
    EXPECT_FALSE(request.isDone());
    EXPECT_THROW(request.error(), InvalidOperationError);
    request.Send();
    request.Send();  // a second send changes nothing
    request.Wait();
    EXPECT_EQ(request.error(), PackagedFileRequest::kNotFound);
}

}  // namespace
}  // namespace engine
