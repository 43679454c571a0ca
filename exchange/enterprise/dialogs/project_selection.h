#pragma once
// "Select the Varendel Projects to import": the EPS tree (loaded level by
// level as nodes open) and the portfolio tree (the four groups of global,
// global filtered, user and user filtered portfolios with their member
// projects), the projects chosen last time, and on OK the chosen projects'
// records from the database. The dialog shows and clicks this model.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/dialogs/selection_tree.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {
class ApplicationContext;
class Profile;
}  // namespace quel

namespace quel::enterprise {

class AnswersAhead;

enum class ProjectTreeMode { Eps = 0, Portfolio = 1 };

// The portfolio "LastPortfolioId" names for the project: the pairs
// "project|portfolio," compared as whole ids; empty when none.
std::string PortfolioOfProject(std::string_view pairs, std::string_view projectId);

class ProjectSelectionModel {
 public:
  using WorkingFile = std::function<std::filesystem::path(std::string_view prefix)>;
  ProjectSelectionModel(ApplicationContext& context, BridgeClient& bridge, WorkingFile workingFile);

  // Loads both trees and the remembered selection; in "Direct" mode it
  // loads only the remembered projects, which are then the result.
  void Start();
  bool IsDirect() const { return direct_; }
  // "Direct" with a remembered selection: OK at once.
  bool ConfirmsAtOnce() const { return direct_ && haveResult_; }

  ProjectTreeMode Mode() const { return mode_; }
  void SetMode(ProjectTreeMode mode) { mode_ = mode; }
  SelectionTree& EpsTree() { return eps_; }
  SelectionTree& PortfolioTree() { return portfolio_; }
  SelectionTree& ShownTree() { return mode_ == ProjectTreeMode::Eps ? eps_ : portfolio_; }

  // A node of the shown tree was opened: an EPS node's children are fetched again.
  void OnItemExpanded(SelectionTree::Item item);
  // Box 1819 ("Add projects selected last time").
  bool LastSelectionAvailable() const { return lastAvailable_; }
  bool AddLastSelection() const { return addLast_; }
  void ApplyLastSelection(bool add);
  // The labels of the shown tree's ticked projects, sorted.
  std::vector<std::string> SelectedLabels() const;

  // OK: none when accepted (the result loaded, the choice remembered), else
  // the message to show; the dialog then stays open.
  std::optional<std::string> Confirm();
  // The chosen projects as the bridge listed them for the filter.
  const CXmlDocumentWrapper& Result() const { return result_; }

  bool ListingFailed() const { return listingFailed_; }
  // Messages of failed loads, in order (shown by the dialog as they come).
  std::vector<std::string> TakeMessages();

 private:
  // The listings the opening shows have arguments known before any answer:
  // they go to the bridge together, in the order they are read.
  void SendOpeningListings(AnswersAhead& ahead);
  // Each load takes its answer from `ahead` when it was sent there, else
  // makes its call.
  void LoadEpsLevel(std::optional<SelectionTree::Item> node, AnswersAhead* ahead = nullptr);
  void AddProjects(const CXmlDocumentWrapper& projects);
  void AddEpsNodes(const CXmlDocumentWrapper& eps, std::optional<SelectionTree::Item> node);
  void LoadPortfolioTree(AnswersAhead* ahead);
  bool LoadLastSelection(bool portfolio, AnswersAhead* ahead);
  // The stored filter of the last selection, when it is of our own form.
  std::optional<std::string> LastSelectionFilter(bool portfolio) const;
  CXmlDocumentWrapper Fetch(const std::filesystem::path& file);
  void ReportFailure(const BridgeError& error);
  void ReportFailure();

  ApplicationContext& context_;
  Profile& profile_;
  BridgeClient& bridge_;
  WorkingFile workingFile_;
  // "CodePage": the code page project and portfolio texts are decoded with again.
  int codePage_ = 0;
  bool direct_ = false;
  ProjectTreeMode mode_ = ProjectTreeMode::Eps;
  SelectionTree eps_{false};
  SelectionTree portfolio_{true};
  std::map<std::string, SelectionTree::Item> epsItems_;
  TreeSelection lastEps_;
  TreeSelection lastPortfolio_;
  bool lastAvailable_ = false;
  bool addLast_ = true;
  bool listingFailed_ = false;
  std::vector<std::string> messages_;
  CXmlDocumentWrapper result_;
  bool haveResult_ = false;
  // The files of the opening listings, named in the order they are made.
  std::filesystem::path openingEps_, openingProjects_, openingPortfolio_, openingLast_[2];
};

}  // namespace quel::enterprise
