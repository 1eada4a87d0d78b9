/*
 * Runs parse_parameters on made-up command lines and checks its result code, the configuration it
 * fills and the input path. The tests go through one helper, which supplies the program name and
 * keeps the printed text out of the test log. They cover the defaults, the accepted values, the
 * refused command lines and the options that end parsing early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parse_parameters.h"

namespace {

struct Parsed {
  int result;
  MISConfig config;
  std::string path;
};

// The arguments are taken by value because argv needs writable characters. The program name must
// go in before the pointers are collected: inserting it later would move the strings and leave
// argv dangling.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "coversolve");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  p.config.seed = 77;  // must be reset to the default
  // GoogleTest allows one running capture per stream, so both are ended below before the next call
  // can start its own. The captured text is dropped.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  p.result = parse_parameters(static_cast<int>(argv.size()), argv.data(), p.config, p.path);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return p;
}

TEST(ParseParameters, DefaultsWithoutArguments) {
  Parsed p = parse({});
  EXPECT_EQ(p.result, ParseRun);
  EXPECT_EQ(p.path, "");
  EXPECT_EQ(p.config.seed, 0);
  EXPECT_EQ(p.config.time_limit, 30.0);
  EXPECT_EQ(p.config.total_time_limit, 0.0);
  EXPECT_EQ(p.config.ils_iterations, 15000u);
  EXPECT_EQ(p.config.ils_force_candidates, 4u);
  EXPECT_FALSE(p.config.console_log);
}

TEST(ParseParameters, ReadsEveryOption) {
  Parsed p = parse({"dir/g.gr", "--seed=12", "--time_limit=2.5", "--total_time_limit=9",
                    "--console_log"});
  EXPECT_EQ(p.result, ParseRun);
  EXPECT_EQ(p.path, "dir/g.gr");
  EXPECT_EQ(p.config.seed, 12);
  EXPECT_EQ(p.config.time_limit, 2.5);
  EXPECT_EQ(p.config.total_time_limit, 9.0);
  EXPECT_TRUE(p.config.console_log);
}

TEST(ParseParameters, InputAndOutputOptions) {
  Parsed p = parse({});
  EXPECT_EQ(p.config.input_format, "auto");
  EXPECT_EQ(p.config.answer, MISConfig::Answer::Cover);
  EXPECT_EQ(p.config.output_path, "");
  // Options may come before the path, and -o takes the following word: were out.is read as a path,
  // g.graph would be a second one and the result ParseErrors.
  p = parse({"--format=metis", "--answer=independent-set", "-o", "out.is", "g.graph"});
  EXPECT_EQ(p.result, ParseRun);
  EXPECT_EQ(p.config.input_format, "metis");
  EXPECT_EQ(p.config.answer, MISConfig::Answer::IndependentSet);
  EXPECT_EQ(p.config.output_path, "out.is");
  EXPECT_EQ(parse({"--answer=clique", "--output=-"}).config.answer, MISConfig::Answer::Clique);
  EXPECT_EQ(parse({"--answer=clique", "--output=-"}).config.output_path, "-");
  // Three unknown choice words, and -o with no word after it.
  for (const char* bad : {"--format=xml", "--answer=matching", "--strategy=fast", "-o"})
    EXPECT_EQ(parse({bad}).result, ParseErrors) << bad;
  EXPECT_EQ(parse({"--version"}).result, ParseVersionShown);
}

// Pins that a negative seed and a zero time limit reach the configuration unchanged, so a range
// check added to the parser would fail here.
TEST(ParseParameters, ValuesAreNotRangeChecked) {
  Parsed p = parse({"--seed=-3", "--time_limit=0"});
  EXPECT_EQ(p.result, ParseRun);
  EXPECT_EQ(p.config.seed, -3);
  EXPECT_EQ(p.config.time_limit, 0.0);
}

TEST(ParseParameters, ErrorsAndHelp) {
  EXPECT_EQ(parse({"a.gr", "b.gr"}).result, ParseErrors);
  EXPECT_EQ(parse({"--time_limit"}).result, ParseErrors);
  EXPECT_EQ(parse({"--bogus"}).result, ParseErrors);
  EXPECT_EQ(parse({"--help"}).result, ParseHelpShown);
  // Help ends the parse at once: the unknown option after it is not reported, though alone it
  // gives ParseErrors.
  EXPECT_EQ(parse({"--help", "--bogus"}).result, ParseHelpShown);
}

}  // namespace
