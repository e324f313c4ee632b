import { useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { useAction, useResource } from '../../core/data/resource';
import * as api from './api';
import {
  deletePrompt,
  EMPTY_WITHDRAWAL_FORM,
  emptyItemForm,
  isApprover,
  isUnitStorekeeper,
  itemBody,
  itemFormOf,
  itemOptions,
  matriculaProblem,
  summary,
  visibleItems,
  visibleWithdrawals,
  withdrawalBody,
  type Item,
  type ItemForm,
  type StatusFilter,
  type Tab,
  type Withdrawal,
  type WithdrawalForm,
} from './rules';

const NO_STOCK: api.Stock = { items: [], withdrawals: [] };

/** The inventory screen's data, dialogs and changes; the component only lays them out. */
export function useInventory(member: Member | null) {
  const stock = useResource(api.loadStock, NO_STOCK, 'Falha ao carregar o almoxarifado.');
  const action = useAction();
  const [tab, setTab] = useState<Tab>('estoque');
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState<StatusFilter>('todos');
  const [notice, setNotice] = useState('');
  const [itemOpen, setItemOpen] = useState(false);
  const [editing, setEditing] = useState<Item | null>(null);
  const [itemForm, setItemForm] = useState<ItemForm>(() => emptyItemForm(member));
  const [withdrawalOpen, setWithdrawalOpen] = useState(false);
  const [withdrawalForm, setWithdrawalForm] = useState<WithdrawalForm>(EMPTY_WITHDRAWAL_FORM);

  const { items, withdrawals } = stock.data;
  const shownItems = useMemo(() => visibleItems(items, search), [items, search]);
  const shownWithdrawals = useMemo(() => visibleWithdrawals(withdrawals, status), [withdrawals, status]);
  const totals = useMemo(() => summary(items, withdrawals), [items, withdrawals]);
  const options = useMemo(() => itemOptions(items), [items]);

  const reload = async () => {
    await stock.reload();
  };

  // The item dialog is filled afresh on every opening.
  const openItem = (item: Item | null) => {
    action.setError('');
    setEditing(item);
    setItemForm(item ? itemFormOf(item) : emptyItemForm(member));
    setItemOpen(true);
  };

  const closeItem = () => {
    setItemOpen(false);
    setEditing(null);
  };

  const saveItem = async () => {
    const body = itemBody(itemForm);
    const done = await action.run(
      () => (editing ? api.updateItem(editing.id, body) : api.createItem(body)),
      'Falha ao salvar item.',
    );
    if (!done) return;
    const wasEditing = editing !== null;
    closeItem();
    setItemForm(emptyItemForm(member));
    setNotice(wasEditing ? 'Item atualizado.' : 'Item cadastrado.');
    await reload();
  };

  const deleteItem = async (item: Item) => {
    if (!window.confirm(deletePrompt(item))) return;
    if (!(await action.run(() => api.deleteItem(item.id), 'Falha ao excluir item.'))) return;
    setNotice('Item removido.');
    await reload();
  };

  const openWithdrawal = () => {
    action.setError('');
    setWithdrawalOpen(true);
  };

  const requestWithdrawal = async () => {
    const problem = matriculaProblem(withdrawalForm.membro_matricula);
    if (problem) {
      action.setError(problem);
      return;
    }
    const done = await action.run(
      () => api.requestWithdrawal(withdrawalBody(withdrawalForm)),
      'Falha ao solicitar retirada.',
    );
    if (!done) return;
    setWithdrawalOpen(false);
    setWithdrawalForm(EMPTY_WITHDRAWAL_FORM);
    setNotice('Retirada solicitada e enviada para aprovação.');
    setTab('retiradas');
    await reload();
  };

  const decide = async (w: Withdrawal, decision: 'aprovar' | 'rejeitar') => {
    if (!(await action.run(() => api.decideWithdrawal(w.id, decision), 'Falha ao processar retirada.'))) return;
    setNotice(decision === 'aprovar' ? 'Retirada aprovada e estoque atualizado.' : 'Retirada rejeitada.');
    await reload();
  };

  return {
    approver: isApprover(member?.funcao),
    unitStorekeeper: isUnitStorekeeper(member?.funcao),
    shownItems,
    shownWithdrawals,
    totals,
    options,
    loading: stock.busy,
    saving: action.busy,
    // One error line for the page: the newest failure of a load or of a change.
    error: action.error || stock.error,
    actionError: action.error,
    notice,
    dismissNotice: () => setNotice(''),
    reload: () => {
      action.setError('');
      void reload();
    },
    tab,
    setTab,
    search,
    setSearch,
    status,
    setStatus,
    item: {
      open: itemOpen,
      editing,
      form: itemForm,
      setForm: setItemForm,
      start: () => openItem(null),
      edit: (item: Item) => openItem(item),
      close: closeItem,
      save: () => void saveItem(),
    },
    deleteItem: (item: Item) => void deleteItem(item),
    withdrawal: {
      open: withdrawalOpen,
      form: withdrawalForm,
      setForm: setWithdrawalForm,
      // Opens with what was typed last.
      start: openWithdrawal,
      close: () => setWithdrawalOpen(false),
      save: () => void requestWithdrawal(),
    },
    approve: (w: Withdrawal) => void decide(w, 'aprovar'),
    reject: (w: Withdrawal) => void decide(w, 'rejeitar'),
  };
}
