import { useCallback, useEffect, useRef, useState } from 'react';
import type { Member } from '../../core/api/member';
import { failureMessage } from '../../core/data/resource';
import * as api from './api';
import { basicFormOf, personalFormOf, type Account, type BasicForm } from './rules';

export type Busy = 'none' | 'loading' | 'saving' | 'password' | 'twostep';

export interface PasswordForm {
  senha_atual: string;
  nova_senha: string;
  confirmar: string;
}

const EMPTY_PASSWORD: PasswordForm = { senha_atual: '', nova_senha: '', confirmar: '' };

export interface TwoStepDialog {
  open: boolean;
  code: string;
  secret: string;
  uri: string;
}

const CLOSED_TWO_STEP: TwoStepDialog = { open: false, code: '', secret: '', uri: '' };

export const NOTICE_MS = 4500;

export function useSettings(member: Member | null) {
  const [account, setAccount] = useState<Account>(() => ({ ...(member ?? {}) }) as Account);
  const [personal, setPersonal] = useState<Record<string, unknown>>({});
  const [editing, setEditing] = useState(false);
  const [basic, setBasic] = useState<BasicForm>(() => ({
    nome: String(member?.nome ?? ''),
    email: String(member?.email ?? ''),
    endereco: '',
    telefone: '',
  }));
  const [personalForm, setPersonalForm] = useState<Record<string, string>>({});
  const [passwordOpen, setPasswordOpen] = useState(false);
  const [password, setPassword] = useState<PasswordForm>(EMPTY_PASSWORD);
  const [twoStep, setTwoStep] = useState<TwoStepDialog>(CLOSED_TWO_STEP);
  const [busy, setBusy] = useState<Busy>('none');
  const [success, setSuccess] = useState('');
  const [error, setError] = useState('');
  const noticeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      clearTimeout(noticeTimer.current);
    };
  }, []);

  const notice = useCallback((text: string) => {
    setSuccess(text);
    setError('');
    clearTimeout(noticeTimer.current);
    noticeTimer.current = setTimeout(() => setSuccess(''), NOTICE_MS);
  }, []);

  const load = useCallback(async () => {
    setBusy('loading');
    setError('');
    const [settings, dados] = await Promise.allSettled([api.loadAccount(), api.loadPersonalData()]);
    if (!mounted.current) return;
    if (settings.status === 'fulfilled') {
      setAccount(settings.value ?? {});
      setBasic(basicFormOf(settings.value ?? {}));
    }
    if (dados.status === 'fulfilled') {
      setPersonal(dados.value);
      setPersonalForm(personalFormOf(dados.value));
    }
    if (settings.status === 'rejected' && dados.status === 'rejected') setError('Não foi possível carregar as configurações.');
    else if (settings.status === 'rejected' || dados.status === 'rejected')
      setError('Parte das configurações não respondeu. Clique em atualizar para tentar novamente.');
    setBusy('none');
  }, []);

  useEffect(() => {
    void load();
  }, [load]);

  const toggleEditing = () => {
    setBasic(basicFormOf(account));
    setPersonalForm(personalFormOf(personal));
    setEditing((on) => !on);
  };

  const saveData = async () => {
    setBusy('saving');
    setError('');
    try {
      await Promise.all([api.saveBasicData(basic), api.savePersonalData(personalForm)]);
      if (!mounted.current) return;
      notice('Alterações enviadas. Os dados básicos aguardam aprovação da direção.');
      setEditing(false);
      setBusy('none');
      await load();
      return;
    } catch (failure) {
      if (mounted.current) setError(failureMessage(failure, 'Não foi possível salvar os dados.'));
    }
    if (mounted.current) setBusy('none');
  };

  const submitPassword = async () => {
    if (password.nova_senha !== password.confirmar) {
      setError('A confirmação da nova senha não confere.');
      return;
    }
    setBusy('password');
    setError('');
    try {
      const message = await api.changePassword(password.senha_atual, password.nova_senha);
      if (!mounted.current) return;
      notice(message || 'Senha alterada com sucesso.');
      setPassword(EMPTY_PASSWORD);
      setPasswordOpen(false);
    } catch (failure) {
      if (mounted.current) setError(failureMessage(failure, 'Não foi possível alterar a senha.'));
    }
    if (mounted.current) setBusy('none');
  };

  const startTwoStep = async () => {
    setBusy('twostep');
    setError('');
    try {
      const enrolment = await api.startTwoStep();
      if (mounted.current) setTwoStep({ open: true, code: '', secret: enrolment.secret, uri: enrolment.provisioning_uri });
    } catch (failure) {
      if (mounted.current) setError(failureMessage(failure, 'Não foi possível iniciar o autenticador.'));
    }
    if (mounted.current) setBusy('none');
  };

  const openDisable = () => setTwoStep({ ...CLOSED_TWO_STEP, open: true });
  const closeTwoStep = () => setTwoStep(CLOSED_TWO_STEP);

  const confirmTwoStep = async () => {
    const wasOn = account.totp_enabled === true;
    setBusy('twostep');
    setError('');
    try {
      await (wasOn ? api.disableTwoStep(twoStep.code) : api.confirmTwoStep(twoStep.code));
      if (!mounted.current) return;
      setAccount((current) => ({ ...current, totp_enabled: !wasOn }));
      setTwoStep(CLOSED_TWO_STEP);
      notice(wasOn ? 'Autenticação em duas etapas desativada.' : 'Autenticação em duas etapas ativada.');
    } catch (failure) {
      if (mounted.current) setError(failureMessage(failure, 'Código inválido.'));
    }
    if (mounted.current) setBusy('none');
  };

  return {
    account,
    personal,
    editing,
    basic,
    setBasic,
    personalForm,
    setPersonalForm,
    passwordOpen,
    setPasswordOpen,
    password,
    setPassword,
    twoStep,
    setTwoStepCode: (code: string) => setTwoStep((current) => ({ ...current, code })),
    busy,
    success,
    error,
    dismissSuccess: () => setSuccess(''),
    toggleEditing,
    saveData,
    submitPassword,
    startTwoStep,
    openDisable,
    closeTwoStep,
    confirmTwoStep,
  };
}
